#include "common/WindowHelpers.h"

#include "platform/framework/Beep.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DeviceContext.h"
#include "platform/framework/HeaderCtrl.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/WinThread.h"
#include "platform/system/Sleep.h"

#include <algorithm>
#include <cstring>

// ---- Message pumps ----

void PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void PumpThreadMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxGetThread()->PumpMessage();
}

// ---- Beeps ----

void BeepRepeatedly(DWORD frequency, DWORD duration, unsigned count, DWORD pause)
{
    for (unsigned i = 0; i < count; ++i) {
        Beep(frequency, duration);
        Sleep(pause);
    }
}

// ---- Clipboard ----

bool CopyTextToClipboard(const CString& text)
{
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool accepted = false;
    // The text as the clipboard takes it: up to its first NUL, with one.
    const std::size_t length = std::strlen(text.c_str());
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1)) {
        if (void* bytes = GlobalLock(block)) {
            std::memcpy(bytes, text.c_str(), length + 1);
            GlobalUnlock(block);
            accepted = SetClipboardData(CF_TEXT, block) != nullptr;
        }
        if (!accepted) GlobalFree(block);
    }
    CloseClipboard();
    return accepted;
}

bool GetClipboardText(CString& out)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        auto block = static_cast<HGLOBAL>(data);
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            out = CString(bytes, static_cast<int>(strnlen(bytes, GlobalSize(block))));
            GlobalUnlock(block);
            found = true;
        }
    }
    CloseClipboard();
    return found;
}

// ---- List helpers ----

void SetHeaderSortArrow(CListCtrl& list, int previousColumn, int newColumn, int previousDirection, int& direction)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    const int kept = HDF_JUSTIFYMASK | HDF_RTLREADING;
    HDITEM item;
    item.mask = HDI_FORMAT;
    // The previous column shows its text alone.
    if (header->GetItem(previousColumn, &item)) {
        item.fmt = (item.fmt & kept) | HDF_STRING;
        header->SetItem(previousColumn, &item);
    }
    if (direction == 0) direction = newColumn == previousColumn && previousDirection == 1 ? 2 : 1;
    item = HDITEM();
    item.mask = HDI_FORMAT;
    if (header->GetItem(newColumn, &item)) {
        item.mask = HDI_FORMAT | HDI_IMAGE;
        item.fmt = (item.fmt & kept) | HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
        item.iImage = direction == 1 ? 0 : 1;
        header->SetItem(newColumn, &item);
    }
}

void CentreListItem(CListCtrl& list, int item, bool onlyIfHidden)
{
    const int perPage = list.GetCountPerPage();
    const int top = list.GetTopIndex();
    if (onlyIfHidden && item >= top && item < top + perPage) return;
    int target = item + perPage / 2;
    if (top > target - perPage) target = item - perPage / 2;
    target = std::min(target, list.GetItemCount() - 1);
    target = std::max(target, 0);
    list.EnsureVisible(target, FALSE);
}

void SetListBoxHorizontalExtent(CListBox& listBox)
{
    int widest = 0;
    if (CDC* dc = listBox.GetDC()) {
        CFont* former = dc->SelectObject(listBox.GetFont());
        CString text;
        for (int i = 0; i < listBox.GetCount(); ++i) {
            listBox.GetText(i, text);
            widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
        }
        dc->SelectObject(former);
        listBox.ReleaseDC(dc);
    }
    listBox.SetHorizontalExtent(widest + 5);
}
