/*
 * Reads and writes the window's column headings. An index names an entry of its WindowState's
 * columns, and an HDITEM's mask picks which of width, format, image and text are copied. A null
 * item or an index out of range fails with nothing changed; the setters report
 * WindowChange::Columns.
 */
#include "platform/framework/HeaderCtrl.h"

#include <algorithm>
#include <cstring>

int CHeaderCtrl::GetItemCount() const
{
    return static_cast<int>(State()->columns.size());
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    const WindowState* w = State();
    if (!item || index < 0 || index >= static_cast<int>(w->columns.size()))
        return FALSE;
    const ListColumn& c = w->columns[static_cast<std::size_t>(index)];
    if (item->mask & HDI_WIDTH)
        item->cxy = c.width;
    if (item->mask & HDI_FORMAT)
        item->fmt = c.headerFormat;
    if (item->mask & HDI_IMAGE)
        item->iImage = c.headerImage;
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
        // Copies at most cchTextMax - 1 bytes and always terminates: an 8-character heading with
        // cchTextMax 5 gives its first 4 characters and a zero.
        const std::size_t n = std::min(c.heading.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, c.heading.data(), n);
        item->pszText[n] = '\0';
    }
    return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item)
{
    WindowState* w = State();
    if (!item || index < 0 || index >= static_cast<int>(w->columns.size()))
        return FALSE;
    ListColumn& c = w->columns[static_cast<std::size_t>(index)];
    // A negative width is held as 0.
    if (item->mask & HDI_WIDTH)
        c.width = std::max(0, item->cxy);
    if (item->mask & HDI_FORMAT)
        c.headerFormat = item->fmt;
    if (item->mask & HDI_IMAGE)
        c.headerImage = item->iImage;
    if ((item->mask & HDI_TEXT) && item->pszText)
        c.heading = item->pszText;
    w->Changed(WindowChange::Columns);
    return TRUE;
}

CImageList* CHeaderCtrl::SetImageList(CImageList* images)
{
    WindowState* w = State();
    // The list is kept only as a pointer, and the one it replaces is returned to the caller.
    CImageList* former = w->headerImages;
    w->headerImages = images;
    w->Changed(WindowChange::Columns);
    return former;
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return State()->headerImages;
}
