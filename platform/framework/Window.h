#pragma once
// Windows and controls.
//
// A WindowState is the model of one window (a dialog or one of its controls)
// and the whole truth about it: text, enabled, visible, check state, the
// entries and selection of a list or combo, the columns and cells of a list
// view. CWnd and the control classes are handles onto a WindowState (the
// framework's HWND is a WindowState*); several handles may share one window.
//
// Program code changes a window only through the handles; every change is
// passed to the backend (WindowChanged) so that a real window can follow it,
// and no change made by the program ever raises a notification. What the
// user does enters through the dialog's entry points (Dialog.h).

#include "platform/framework/CString.h"
#include "platform/framework/DialogTemplate.h"
#include "platform/framework/ListEntries.h"
#include "platform/framework/Object.h"
#include "platform/framework/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CDC;
class CDialog;
class CFont;
class CFrameWnd;
class CHeaderCtrl;
class CImageList;
class CMenu;
struct MessageMap;

// What changed in a window, for the backend.
enum class WindowChange
{
    Text,
    Enabled,
    Visible,
    Check,
    Entries,
    Selection,
    Columns,
    Rows,
    Style,
    Focus,
    Icon,
    Menu,
    Placement,
    AcceptFiles,
    ToolTips,
    Repaint,
};

struct ListColumn
{
    std::string heading;
    int format = LVCFMT_LEFT;
    int width = 0;
    int headerFormat = 0; // the header item's HDF_ bits (HeaderCtrl.h)
    int headerImage = 0;  // its image in the header's image list
};

struct ListRow
{
    std::vector<std::string> cells; // cell 0 is the item's text
    UINT state = 0;                 // LVIS_SELECTED | LVIS_FOCUSED
    DWORD_PTR data = 0;
};

struct MenuItem
{
    UINT flags = MF_STRING; // MF_STRING or MF_SEPARATOR
    UINT id = 0;
    std::string text;
};

class WindowState
{
public:
    WindowState(CDialog* owner, ControlKind kind, int id);
    ~WindowState();
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    CDialog* dialog; // the dialog this window is or belongs to
    ControlKind kind;
    int id;
    DWORD style = 0;
    DialogUnits rect;
    std::string text; // caption, label or edit text
    // A window's title made from a path (CWnd::SetWindowTextWithPath): the
    // path's own bytes, whose display form ends text. Empty otherwise.
    std::string titlePath;
    bool enabled = true;
    bool visible = true;
    int check = BST_UNCHECKED;
    UINT icon = 0; // Icon controls: icon resource id

    // Edit.
    int limitText = 0; // 0: no limit
    int selStart = 0;
    int selEnd = 0;
    // Counts the selections the program made (typing makes none), so that a
    // backend shows each of them, also one equal to the last.
    unsigned selectionSets = 0;

    // Combo box and list box.
    EntryList entries;
    int curSel = -1;

    // List view.
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    DWORD extendedStyle = 0;
    CImageList* headerImages = nullptr;
    std::unique_ptr<CHeaderCtrl> headerHandle;

    // List view and list box: the first row shown; how far a list box
    // scrolls sideways (pixels, 0: no further than the box).
    int topIndex = 0;
    int horizontalExtent = 0;

    // Dialog window.
    std::vector<MenuItem> systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool acceptFiles = false;
    bool toolTips = false;
    WINDOWPLACEMENT placement;

    // Frame windows (FrameWnd.h), which live outside dialogs: the window
    // they belong to and those that belong to them, and their place in
    // pixels (in the parent's client area; on the screen for a top window).
    WindowState* parent = nullptr;
    std::vector<WindowState*> children;
    RECT bounds;

    // Opaque slot for a backend's own widget.
    void* backendData = nullptr;

    // Tells the backend; call after changing a field.
    void Changed(WindowChange what);
    // An edit's selection set by the program (clamped to the text; the caret
    // at end), passed to the backend.
    void SelectText(int start, int end);

    bool IsEdit() const { return kind == ControlKind::Edit; }
    bool IsButton() const; // push, default push or check box
    bool IsPushButton() const { return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton; }
    bool IsReadOnly() const { return (style & ES_READONLY) != 0; }
    // Whether the user can give this control the keyboard focus.
    bool TakesFocus() const;

    // Handles attached to this window (CWnd::Attach); detached when it goes.
    std::vector<CWnd*> handles;
    CWnd* primary = nullptr; // the handle GetDlgItem answers
    std::unique_ptr<CMenu> systemMenuHandle;

    // The font set on the window (SetFont), or none: its dialog's.
    CFont* font = nullptr;
    // A dialog's font, made from its template on first use.
    std::unique_ptr<CFont> dialogFont;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // The class's message map (MessageMap.h); the base has none.
    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();
};

class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    BOOL Attach(HWND window);
    HWND Detach();
    // The handle the dialog keeps for a window (what GetDlgItem answers).
    static CWnd* FromHandle(HWND window);

    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;

    void SetWindowText(LPCTSTR text);
    // A title made of program text and a path: the window's text is text
    // followed by the path as program text (PathForDisplay), while the
    // window system shows the path in its own characters (TitleForDisplay).
    void SetWindowTextWithPath(LPCTSTR text, const std::string& path);
    void GetWindowText(CString& text) const;
    int GetWindowText(char* buffer, int size) const;
    int GetWindowTextLength() const;
    BOOL SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;

    // Returns nonzero when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // Returns nonzero when the window was visible before.
    BOOL ShowWindow(int showCommand);
    BOOL IsWindowVisible() const;
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add);

    // Program focus changes raise no focus notifications.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    CMenu* GetSystemMenu(BOOL revert);
    HICON SetIcon(HICON icon, BOOL big);
    HICON GetIcon(BOOL big) const;
    void DragAcceptFiles(BOOL accept = TRUE);
    BOOL EnableToolTips(BOOL enable = TRUE);

    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    BOOL IsIconic() const { return FALSE; }
    // Dialog units for a dialog and its controls; pixels for frame windows.
    void GetClientRect(RECT* rect) const;
    // The place of a frame window (FrameWnd.h) in screen pixels, moving it
    // (in its parent's client pixels), and converting between the two.
    // Dialogs and their controls have no place in pixels here: empty.
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(RECT* rect) const;
    // The nearest frame window that this window belongs to, or null.
    CFrameWnd* GetParentFrame() const;
    void Invalidate(BOOL erase = TRUE);

    // A context for measuring and drawing on the window (the screen's
    // resolution, 96 pixels per inch); give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    // The window's font: the one set on it, else its dialog's (the
    // template's face and size).
    CFont* GetFont() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    void UpdateWindow() {}

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
    void BeginWaitCursor();
    void EndWaitCursor();

    // Window messages with default handling (routed through message maps).
    void OnSysCommand(UINT id, LPARAM param);
    void OnPaint() {}
    HCURSOR OnQueryDragIcon() { return GetIcon(FALSE); }
    void OnDropFiles(HDROP) {}

protected:
    WindowState* State() const; // throws when the window does not exist
};

// A window's system menu (GetSystemMenu).
class CMenu
{
public:
    explicit CMenu(WindowState* window) : window_(window) {}
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    BOOL HasCommand(UINT id) const;

private:
    WindowState* window_;
};

// Shows the wait cursor for its lifetime (nests).
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

void AfxBeginWaitCursor();
void AfxEndWaitCursor();
// The instance handle of the program's resources (tooltips set it).
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();
int GetDlgCtrlID(HWND window);

// A window's text as the window system shows it, in UTF-8: program text
// converted from Windows-1252, a path in a title in its own characters.
std::string TitleForDisplay(const WindowState& window);
