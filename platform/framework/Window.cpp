/*
 * Implements windows over WindowState, the model that each HWND points to. CWnd objects attach to
 * a state, read and change its fields, and send each visible change to the backend through
 * WindowState::Changed. Commands are routed by walking a target's message map and then its base
 * maps in turn. Frame windows keep pixel bounds relative to their parent frame, while dialogs and
 * controls keep dialog-unit rectangles. The wait-cursor count, the module handle, dropped-file
 * queries and the font and device-context helpers live here too.
 */
#include "platform/framework/Window.h"

#include "platform/framework/Backend.h"
#include "platform/framework/DeviceContext.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/HeaderCtrl.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/CodePage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

WindowState::WindowState(CDialog* owner, ControlKind k, int controlId) : dialog(owner), kind(k), id(controlId)
{}

WindowState::~WindowState()
{
    // Clears m_hWnd in every CWnd still attached, so each sees no window instead of a freed one,
    // and State() then throws.
    for (CWnd* handle : handles)
        handle->m_hWnd = nullptr;
}

void WindowState::Changed(WindowChange what)
{
    // The single path by which model changes reach the backend.
    GetBackend().WindowChanged(*this, what);
}

void WindowState::SelectText(int start, int end)
{
    const int length = static_cast<int>(text.size());
    // Clamps the start into [0, length], then clamps the end between the start and length. With
    // text "abcd", SelectText(3, 1) gives 3..3 and SelectText(-2, 9) gives 0..4.
    selStart = std::min(std::max(start, 0), length);
    selEnd = std::min(std::max(end, selStart), length);
    // Counts every call, even one that leaves the selection unchanged.
    ++selectionSets;
    Changed(WindowChange::Selection);
}

bool WindowState::IsButton() const
{
    // Check boxes count as buttons here.
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton || kind == ControlKind::CheckBox;
}

bool WindowState::TakesFocus() const
{
    // Disabled or hidden windows never take focus; kinds not listed below never do either.
    if (!enabled || !visible)
        return false;
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::ListView: return true;
    default: return false;
    }
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root of all maps: a single default entry as its end and no base map.
    static const MessageMapEntry entries[] = {MessageMapEntry{}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

bool RouteMessage(CCmdTarget& target, MessageKind kind, MessageArgs& args)
{
    // Walks the target's own map, then each base map. Within a map, entries are tried in order; a
    // matching handler that returns false lets the search go on to later entries and base maps.
    for (const MessageMap* map = target.GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->kind != MessageKind::None; ++e) {
            if (!e->Matches(kind, args.code, args.id))
                continue;
            if (e->handler(target, args))
                return true;
        }
    }
    return false;
}

bool HasMessageHandler(const CCmdTarget& target, MessageKind kind, UINT code, UINT id)
{
    // The same walk as RouteMessage, but it runs no handler and only asks whether any entry
    // matches.
    for (const MessageMap* map = target.GetMessageMap(); map; map = map->base ? map->base() : nullptr)
        for (const MessageMapEntry* e = map->entries; e->kind != MessageKind::None; ++e)
            if (e->Matches(kind, code, id))
                return true;
    return false;
}

CWnd::~CWnd()
{
    Detach();
}

BOOL CWnd::Attach(HWND window)
{
    // A CWnd wraps one window at a time, while a window can have several CWnd objects attached.
    if (m_hWnd || !window)
        return FALSE;
    m_hWnd = window;
    window->handles.push_back(this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window) {
        auto& h = window->handles;
        // Removes only this wrapper. If it was primary, FromHandle falls back to the first one
        // remaining.
        h.erase(std::remove(h.begin(), h.end(), this), h.end());
        if (window->primary == this)
            window->primary = nullptr;
    }
    m_hWnd = nullptr;
    return window;
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    // Prefers the primary wrapper, then the first attached one; null when none is attached.
    if (window->primary)
        return window->primary;
    return window->handles.empty() ? nullptr : window->handles.front();
}

WindowState* CWnd::State() const
{
    // Members that need the window go through here, so using a detached CWnd throws logic_error
    // rather than dereferencing null.
    if (!m_hWnd)
        throw std::logic_error("the window does not exist (not created, or not bound to a control)");
    return m_hWnd;
}

int CWnd::GetDlgCtrlID() const
{
    return State()->id;
}

int GetDlgCtrlID(HWND window)
{
    // A null window gives 0.
    return window ? window->id : 0;
}

CWnd* CWnd::GetParent() const
{
    WindowState* w = State();
    // The parent depends on the kind: a frame's parent frame, the parent window given to a dialog,
    // or, for a control, its dialog.
    if (w->kind == ControlKind::FrameWindow)
        return FromHandle(w->parent);
    if (w->kind == ControlKind::Dialog)
        return w->dialog ? w->dialog->m_pParentWnd : nullptr;
    return w->dialog;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    WindowState* w = m_hWnd;
    // A frame searches its own children by id; other windows ask their dialog.
    if (w && w->kind == ControlKind::FrameWindow) {
        for (WindowState* child : w->children)
            if (child->id == id)
                return FromHandle(child);
        return nullptr;
    }
    // A detached CWnd, or a window with no dialog, gives null; unlike State(), nothing throws
    // here.
    if (!w || !w->dialog)
        return nullptr;
    return FromHandle(w->dialog->FindControl(id));
}

void CWnd::SetWindowText(LPCTSTR text)
{
    WindowState* w = State();
    std::string t = text ? text : "";
    // No change is sent when the text is the same and no path is set. Plain text also drops any
    // path set by SetWindowTextWithPath.
    if (w->text == t && w->titlePath.empty())
        return;
    w->text = t;
    w->titlePath.clear();
    w->Changed(WindowChange::Text);
}

void CWnd::SetWindowTextWithPath(LPCTSTR text, const std::string& path)
{
    WindowState* w = State();
    // The stored text ends with the path as displayed, so GetWindowText returns both. The raw path
    // is kept beside it for TitleForDisplay.
    const std::string t = (text ? text : "") + PathForDisplay(path);
    if (w->text == t && w->titlePath == path)
        return;
    w->text = t;
    w->titlePath = path;
    w->Changed(WindowChange::Text);
}

std::string TitleForDisplay(const WindowState& window)
{
    const std::string& text = window.text;
    const std::string pathShown = PathForDisplay(window.titlePath);
    // The path part is converted from the raw path only while the text still ends with the
    // displayed path; otherwise the whole text is converted as Windows-1252.
    if (window.titlePath.empty() || text.size() < pathShown.size() ||
        text.compare(text.size() - pathShown.size(), pathShown.size(), pathShown) != 0)
        return Windows1252ToUtf8(text);
    return Windows1252ToUtf8(text.substr(0, text.size() - pathShown.size())) + PathAsUtf8(window.titlePath);
}

void CWnd::GetWindowText(CString& text) const
{
    text = State()->text;
}

int CWnd::GetWindowText(char* buffer, int size) const
{
    const std::string& t = State()->text;
    // A null buffer or a size of zero or less copies nothing and returns 0, not the length.
    if (!buffer || size <= 0)
        return 0;
    // Copies at most size - 1 characters and terminates the result. For example, "Hello" into size
    // 4 gives "Hel" and returns 3.
    const int n = std::min(static_cast<int>(t.size()), size - 1);
    std::memcpy(buffer, t.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(State()->text.size());
}

BOOL CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    CWnd* item = GetDlgItem(id);
    if (!item)
        return FALSE;
    item->SetWindowText(text);
    return TRUE;
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    CWnd* item = GetDlgItem(id);
    // A missing item empties text and returns 0.
    if (!item) {
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    WindowState* w = State();
    // Returns whether the window was disabled before, not whether this call changed it.
    const BOOL wasDisabled = !w->enabled;
    const bool on = enable != FALSE;
    // A change is sent only when the state actually flips.
    if (w->enabled != on) {
        w->enabled = on;
        w->Changed(WindowChange::Enabled);
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return State()->enabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int showCommand)
{
    WindowState* w = State();
    const BOOL wasVisible = w->visible;
    // Any command except SW_HIDE shows the window; the return value is the previous visibility.
    const bool on = showCommand != SW_HIDE;
    if (w->visible != on) {
        w->visible = on;
        w->Changed(WindowChange::Visible);
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return State()->visible ? TRUE : FALSE;
}

DWORD CWnd::GetStyle() const
{
    return State()->style;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    WindowState* w = State();
    // For example, style 0x3 with remove 0x1 and add 0x4 gives 0x6. When the result equals the old
    // style, nothing is sent and FALSE is returned.
    const DWORD style = (w->style & ~remove) | add;
    if (style == w->style)
        return FALSE;
    w->style = style;
    w->Changed(WindowChange::Style);
    return TRUE;
}

CWnd* CWnd::SetFocus()
{
    WindowState* w = State();
    // The previous focus is read before it moves.
    CWnd* previous = GetFocus();
    // Only a dialog's controls move focus, through their dialog; a dialog itself or a frame just
    // reports the previous focus.
    if (w->dialog && w->kind != ControlKind::Dialog)
        w->dialog->GotoDlgCtrl(this);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    // Focus is the active dialog's focused control; with no active dialog there is none.
    CDialog* active = CDialog::ActiveDialog();
    if (!active)
        return nullptr;
    return FromHandle(active->FocusControl());
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    WindowState* w = State();
    // A revert request returns null and leaves the menu as it is.
    if (revert)
        return nullptr;
    // The CMenu is made once per window and owned by its state, so repeated calls give the same
    // object.
    if (!w->systemMenuHandle)
        w->systemMenuHandle = std::make_unique<CMenu>(w);
    return w->systemMenuHandle.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    WindowState* w = State();
    HICON& slot = big ? w->bigIcon : w->smallIcon;
    // Returns the icon of that size set before, null at first.
    HICON previous = slot;
    slot = icon;
    // A change is sent even when the same icon is set again.
    w->Changed(WindowChange::Icon);
    return previous;
}

HICON CWnd::GetIcon(BOOL big) const
{
    return big ? State()->bigIcon : State()->smallIcon;
}

void CWnd::DragAcceptFiles(BOOL accept)
{
    WindowState* w = State();
    w->acceptFiles = accept != FALSE;
    w->Changed(WindowChange::AcceptFiles);
}

BOOL CWnd::EnableToolTips(BOOL enable)
{
    WindowState* w = State();
    w->toolTips = enable != FALSE;
    w->Changed(WindowChange::ToolTips);
    return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (!placement)
        return FALSE;
    *placement = State()->placement;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    if (!placement)
        return FALSE;
    WindowState* w = State();
    w->placement = *placement;
    // The length becomes the struct's size, whatever the caller put there.
    w->placement.length = sizeof(WINDOWPLACEMENT);
    w->Changed(WindowChange::Placement);
    return TRUE;
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    const WindowState* w = State();
    // A frame's client rectangle is the size of its pixel bounds; any other window gets the size
    // of its dialog-unit rect.
    if (w->kind == ControlKind::FrameWindow) {
        *rect = RECT{0, 0, w->bounds.right - w->bounds.left, w->bounds.bottom - w->bounds.top};
        return;
    }
    const DialogUnits& r = w->rect;
    *rect = RECT{0, 0, r.cx, r.cy};
}

namespace {

// Where a frame window's client area starts on the screen.
POINT ClientOrigin(const WindowState* w)
{
    POINT origin;
    // Adds the top-left of each frame from w up through its parent frames, stopping at the first
    // window that is not a frame. For example, a frame at (10, 20) inside one at (100, 50) gives
    // (110, 70).
    for (; w && w->kind == ControlKind::FrameWindow; w = w->parent) {
        origin.x += w->bounds.left;
        origin.y += w->bounds.top;
    }
    return origin;
}

void Offset(RECT* rect, LONG dx, LONG dy)
{
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
}

} // namespace

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect)
        return;
    const WindowState* w = State();
    // Only frames have a screen rectangle; other windows get an empty one.
    if (w->kind != ControlKind::FrameWindow) {
        *rect = RECT{};
        return;
    }
    *rect = w->bounds;
    // Bounds are relative to the parent's client area, so only the parents' offsets are added, not
    // the frame's own.
    const POINT origin = ClientOrigin(w->parent);
    Offset(rect, origin.x, origin.y);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (!rect)
        return;
    WindowState* w = State();
    // Takes the rectangle in parent client coordinates, the same form GetWindowRect starts from.
    w->bounds = *rect;
    w->Changed(WindowChange::Placement);
    if (repaint)
        w->Changed(WindowChange::Repaint);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    // Converts position and size to edges: (10, 20, 30, 40) becomes left 10, top 20, right 40,
    // bottom 60.
    const RECT rect{x, y, x + width, y + height};
    MoveWindow(&rect, repaint);
}

void CWnd::ScreenToClient(RECT* rect) const
{
    if (!rect)
        return;
    // Uses this window's own origin, including its own bounds, unlike GetWindowRect, which adds
    // only the parents'. For a window that is not a frame the origin is (0, 0), so the rect stays
    // as it is.
    const POINT origin = ClientOrigin(State());
    Offset(rect, -origin.x, -origin.y);
}

void CWnd::ClientToScreen(RECT* rect) const
{
    if (!rect)
        return;
    const POINT origin = ClientOrigin(State());
    Offset(rect, origin.x, origin.y);
}

void CWnd::Invalidate(BOOL)
{
    State()->Changed(WindowChange::Repaint);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    // A null caption uses the application's name.
    return ShowMessageBox(text ? text : "", caption ? caption : AfxGetAppName(), type);
}

void CWnd::BeginWaitCursor()
{
    AfxBeginWaitCursor();
}
void CWnd::EndWaitCursor()
{
    AfxEndWaitCursor();
}

void CWnd::OnSysCommand(UINT id, LPARAM)
{
    // The close box closes a dialog as its Cancel command does.
    WindowState* w = State();
    // The low four bits are ignored, so 0xF061 still counts as SC_CLOSE.
    if ((id & 0xFFF0) == SC_CLOSE && w->kind == ControlKind::Dialog && w->dialog)
        w->dialog->ExecuteCommand(IDCANCEL);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text)
{
    MenuItem item;
    // Only the separator flag is kept, and a separator gets id 0 whatever id was given.
    item.flags = flags & MF_SEPARATOR;
    item.id = (flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(id);
    item.text = text ? text : "";
    window_->systemMenu.push_back(item);
    window_->Changed(WindowChange::Menu);
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(window_->systemMenu.size());
}

UINT CMenu::GetMenuItemID(int position) const
{
    // Positions out of range give (UINT)-1.
    if (position < 0 || position >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    return window_->systemMenu[static_cast<std::size_t>(position)].id;
}

BOOL CMenu::HasCommand(UINT id) const
{
    for (const MenuItem& item : window_->systemMenu)
        if (!(item.flags & MF_SEPARATOR) && item.id == id)
            return TRUE;
    return FALSE;
}

namespace {
// How many waits have begun and not yet ended.
int waitCursorDepth = 0;
}

void AfxBeginWaitCursor()
{
    // Only the first begin turns the cursor on and only the last end turns it off, so two begins
    // and one end leave it on.
    if (waitCursorDepth++ == 0)
        GetBackend().SetWaitCursor(true);
}

void AfxEndWaitCursor()
{
    // Extra ends are ignored, so the count never goes below zero.
    if (waitCursorDepth == 0)
        return;
    if (--waitCursorDepth == 0)
        GetBackend().SetWaitCursor(false);
}

CWaitCursor::CWaitCursor()
{
    AfxBeginWaitCursor();
}
CWaitCursor::~CWaitCursor()
{
    AfxEndWaitCursor();
}
void CWaitCursor::Restore()
{
    // Sends the current state to the backend again without changing the count.
    GetBackend().SetWaitCursor(waitCursorDepth > 0);
}

namespace {
// Its address is the program's module handle. Both the resource handle and the instance handle
// return it, and FindResource compares against it.
const char programResources = 0;
}

HINSTANCE AfxGetResourceHandle()
{
    return &programResources;
}
HINSTANCE AfxGetInstanceHandle()
{
    return &programResources;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size)
{
    if (!drop)
        return 0;
    // The index 0xFFFFFFFF asks for the count.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(drop->paths.size());
    // An index out of range returns 0.
    if (index >= drop->paths.size())
        return 0;
    const std::string& path = drop->paths[index];
    if (buffer && size > 0) {
        const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
        std::memcpy(buffer, path.data(), n);
        buffer[n] = '\0';
    }
    // Returns the full path length even when the copy was cut. For example, a 12-character path
    // into size 5 copies 4 characters and returns 12.
    return static_cast<UINT>(path.size());
}

void DragFinish(HDROP)
{}

// Drawing.

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    // A null dc releases nothing and returns 0.
    return ::ReleaseDC(m_hWnd, dc->GetSafeHdc());
}

CFont* CWnd::GetFont() const
{
    WindowState* state = State();
    // A font set with SetFont wins. Otherwise a window in a dialog uses the dialog's font, made
    // from its template, and a window with no dialog uses the stock GUI font.
    if (state->font)
        return state->font;
    CDialog* dialog = state->dialog;
    WindowState* dialogState = dialog ? dialog->GetSafeHwnd() : nullptr;
    if (!dialogState)
        return CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // Made once per dialog and kept in the dialog's state, so all of its controls share one CFont.
    // For example, 8 points gives (8*96+36)/72 = 804/72 = 11, and the height -11 asks for
    // character height.
    if (!dialogState->dialogFont) {
        const DialogTemplate& t = dialog->GetTemplate();
        LOGFONT logFont;
        // A dialog's point size on the screen's 96 pixels per inch, rounded.
        logFont.lfHeight = -((t.fontSize * 96 + 36) / 72);
        std::strncpy(logFont.lfFaceName, t.fontName.c_str(), LF_FACESIZE - 1);
        auto font = std::make_unique<CFont>();
        font->CreateFontIndirect(&logFont);
        dialogState->dialogFont = std::move(font);
    }
    return dialogState->dialogFont.get();
}

void CWnd::SetFont(CFont* font, BOOL)
{
    // The window keeps the pointer, not a copy; the caller keeps the font alive.
    State()->font = font;
}
