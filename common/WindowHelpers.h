#pragma once
// Helpers on the framework's windows and controls: pumping the message
// queue during long work, a series of beeps, the clipboard's text, a sort
// arrow in a list's column header, centring a list's item, a list box's
// sideways scrolling, and the frame-window helpers (active frame, splitter
// views, tool bars and docking).

#include "platform/framework/CString.h"
#include "platform/framework/WinTypes.h"

class CControlBar;
class CFrameWnd;
class CListBox;
class CListCtrl;
class CRect;
class CSplitterWnd;
class CToolBar;
class CWnd;
struct CRuntimeClass;

// Runs every event that waits in the queue, then returns. Handlers run
// inside the caller: a click may be handled in the middle of its work.
void PumpMessages();
// The same through the thread's own pump (AfxGetThread()->PumpMessage()).
void PumpThreadMessages();

// count times: a beep at frequency (Hz) for duration (ms), then a pause of
// pause ms (after the last beep too). Nothing for a count of 0.
void BeepRepeatedly(DWORD frequency, DWORD duration, unsigned count, DWORD pause);

// Puts text (up to a NUL in it) on the clipboard as plain text, replacing
// what it held; the clipboard is emptied even when the text cannot be put.
// True only when the clipboard took the text.
bool CopyTextToClipboard(const CString& text);
// The clipboard's plain text, up to its NUL; false (out unchanged) when the
// clipboard holds no text or cannot be opened.
bool GetClipboardText(CString& out);

// Moves the header's sort arrow from previousColumn to newColumn. direction
// 1 and 2 are the two sort directions; 0 chooses: the other direction for
// the same column as before, else 1. The new column shows image 0 of the
// header's image list for direction 1, image 1 otherwise, right of its text.
void SetHeaderSortArrow(CListCtrl& list, int previousColumn, int newColumn, int previousDirection, int& direction);
// Scrolls the list so that the item stands near the middle of the rows
// shown; with onlyIfHidden nothing moves when it is shown already.
void CentreListItem(CListCtrl& list, int item, bool onlyIfHidden);
// Lets the list box scroll sideways as far as its widest item, measured in
// its own font, plus 5 pixels (5 for an empty box).
void SetListBoxHorizontalExtent(CListBox& listBox);

// ---- Frames, views and bars ----

// The main window's active frame: the main frame itself, or its active
// child; none while the main window is not a frame (a dialog).
CFrameWnd* GetMainActiveFrame();
// That frame's window rectangle on the screen; rect stays as it was when
// there is no such frame.
void GetMainActiveFrameRect(CRect& rect);

// Replaces the view in the splitter's pane by a new view of viewClass on
// the same document, in the same place, active when the old one was.
// Nothing happens when the pane holds no view or one of that class already.
void ReplaceSplitterView(CSplitterWnd& splitter, int row, int column, const CRuntimeClass* viewClass);

// Creates toolBar in parent with the window style and controlId, loads it
// from toolBarId (controlId when 0), adds barStyle to its bar style and
// makes its buttons flat. False when the creation or the loading fails.
bool CreateFlatToolBar(CWnd* parent, CToolBar& toolBar, UINT controlId, UINT toolBarId, DWORD windowStyle,
                       DWORD barStyle);
// Docks bar at dockBarId just beside neighbour (one pixel right of and
// below its place), in the neighbour's frame.
void DockControlBarBeside(CControlBar& bar, CControlBar& neighbour, UINT dockBarId);
// Lets bar dock at the sides of dockStyle and docks it at dockBarId: beside
// neighbour when there is one, else in frame at the side's default place.
void DockToolBar(CFrameWnd& frame, CControlBar& bar, UINT dockBarId, CControlBar* neighbour, DWORD dockStyle);
