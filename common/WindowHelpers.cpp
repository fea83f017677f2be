/*
 * Wrappers over framework and system calls for interface chores: emptying the message queue,
 * beeps, clipboard text, list header arrows and scrolling, list-box extents, swapping a splitter
 * pane's view, and toolbars. The functions keep no state between calls.
 */
#include "common/WindowHelpers.h"

#include "platform/framework/Beep.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DeviceContext.h"
#include "platform/framework/FrameWnd.h"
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
    // Removes and dispatches every waiting message, then returns without waiting for more.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void PumpThreadMessages()
{
    MSG msg;
    // The message is only looked at here; the thread's PumpMessage takes it and dispatches it
    // through the thread's own handling.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        AfxGetThread()->PumpMessage();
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
    if (!OpenClipboard(nullptr))
        return false;
    // Emptying comes before the allocation, so any later failure leaves the clipboard empty rather
    // than as it was.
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
        // Once SetClipboardData accepts the block the system owns it; only a refused or unlocked
        // block is freed here.
        if (!accepted)
            GlobalFree(block);
    }
    CloseClipboard();
    return accepted;
}

bool GetClipboardText(CString& out)
{
    // The format is checked before opening, and out is left unchanged whenever false is returned.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr))
        return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        auto block = static_cast<HGLOBAL>(data);
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            // Up to the NUL, or the whole block when it has none.
            const std::size_t size = GlobalSize(block);
            const auto* nul = static_cast<const char*>(std::memchr(bytes, '\0', size));
            out = CString(bytes, static_cast<int>(nul ? nul - bytes : static_cast<std::ptrdiff_t>(size)));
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
        // Only the justification and reading-order bits survive, which removes any image the
        // column showed.
        item.fmt = (item.fmt & kept) | HDF_STRING;
        header->SetItem(previousColumn, &item);
    }
    if (direction == 0)
        direction = newColumn == previousColumn && previousDirection == 1 ? 2 : 1;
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
    if (onlyIfHidden && item >= top && item < top + perPage)
        return;
    int target = item + perPage / 2;
    // Picks the scroll direction: with perPage 10 and top 50, item 20 gives target 25, and since
    // 50 > 15 the target becomes 15, so scrolling up puts 15 at the top and item 20 mid-page; item
    // 80 keeps target 85, which scrolling down shows at the bottom.
    if (top > target - perPage)
        target = item - perPage / 2;
    target = std::min(target, list.GetItemCount() - 1);
    // The lower bound comes last, so an empty list gives 0 rather than -1.
    target = std::max(target, 0);
    list.EnsureVisible(target, FALSE);
}

void SetListBoxHorizontalExtent(CListBox& listBox)
{
    int widest = 0;
    if (CDC* dc = listBox.GetDC()) {
        // The list box's font is selected so the widths match what is drawn; the former font goes
        // back before the context is released.
        CFont* former = dc->SelectObject(listBox.GetFont());
        CString text;
        for (int i = 0; i < listBox.GetCount(); ++i) {
            listBox.GetText(i, text);
            widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
        }
        dc->SelectObject(former);
        listBox.ReleaseDC(dc);
    }
    // Five pixels of margin; without a device context the extent is just 5.
    listBox.SetHorizontalExtent(widest + 5);
}

// ---- Frames, views and bars ----

CFrameWnd* GetMainActiveFrame()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;
    return static_cast<CFrameWnd*>(main)->GetActiveFrame();
}

void GetMainActiveFrameRect(CRect& rect)
{
    if (CFrameWnd* frame = GetMainActiveFrame())
        frame->GetWindowRect(&rect);
}

void ReplaceSplitterView(CSplitterWnd& splitter, int row, int column, const CRuntimeClass* viewClass)
{
    CWnd* pane = splitter.GetPane(row, column);
    if (!pane || !pane->IsKindOf(RUNTIME_CLASS(CView)) || pane->IsKindOf(viewClass))
        return;
    auto* oldView = static_cast<CView*>(pane);

    CRect rect;
    oldView->GetWindowRect(&rect);
    CFrameWnd* frame = oldView->GetParentFrame();
    // Decided before the old view is destroyed, while the frame can still report it as active.
    const bool makeActive = frame && (!frame->GetActiveView() || frame->GetActiveView() == oldView);

    // The document must outlive the view that goes.
    CDocument* document = oldView->GetDocument();
    BOOL autoDelete = FALSE;
    if (document) {
        autoDelete = document->m_bAutoDelete;
        // With auto-delete off, destroying the document's last view does not delete the document;
        // the flag is restored right after.
        document->m_bAutoDelete = FALSE;
    }
    oldView->DestroyWindow();
    if (document)
        document->m_bAutoDelete = autoDelete;

    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = document;
    if (!splitter.CreateView(row, column, viewClass, CSize(rect.Width(), rect.Height()), &context))
        return;
    CWnd* newPane = splitter.GetPane(row, column);
    // The rectangle was taken in screen coordinates and must be in the splitter's client
    // coordinates for MoveWindow.
    splitter.ScreenToClient(&rect);
    newPane->MoveWindow(&rect, TRUE);

    auto* newView = static_cast<CView*>(newPane);
    if (makeActive)
        frame->SetActiveView(newView);
    if (CFrameWnd* viewFrame = newView->GetParentFrame())
        viewFrame->InitialUpdateFrame(document, TRUE);
}

bool CreateFlatToolBar(CWnd* parent, CToolBar& toolBar, UINT controlId, UINT toolBarId, DWORD windowStyle,
                       DWORD barStyle)
{
    if (!toolBar.Create(parent, windowStyle, controlId))
        return false;
    if (!toolBar.LoadToolBar(toolBarId != 0 ? toolBarId : controlId))
        return false;
    toolBar.SetBarStyle(toolBar.GetBarStyle() | barStyle);
    toolBar.ModifyStyle(0, TBSTYLE_FLAT);
    return true;
}

void DockControlBarBeside(CControlBar& bar, CControlBar& neighbour, UINT dockBarId)
{
    CFrameWnd* frame = neighbour.GetDockingFrame();
    if (!frame)
        return;
    // The layout is brought up to date first, so the neighbour's rectangle is where it now stands.
    frame->RecalcLayout(TRUE);
    CRect rect;
    neighbour.GetWindowRect(&rect);
    // Shifted one pixel right and down, the neighbour's rectangle is the drop point, so the bar
    // docks in the neighbour's row beside it.
    rect.left += 1;
    rect.right += 1;
    rect.top += 1;
    rect.bottom += 1;
    frame->DockControlBar(&bar, dockBarId, &rect);
}

void DockToolBar(CFrameWnd& frame, CControlBar& bar, UINT dockBarId, CControlBar* neighbour, DWORD dockStyle)
{
    // Docking must be enabled on the bar before it can be docked.
    bar.EnableDocking(dockStyle);
    if (neighbour)
        DockControlBarBeside(bar, *neighbour, dockBarId);
    else
        frame.DockControlBar(&bar, dockBarId);
}
