/*
 * Runs modal dialogs built from a DialogTemplate. CreateFromTemplate gives the dialog one
 * WindowState and gives each control a WindowState plus a CWnd handle. BeginModal pushes the
 * dialog onto a process-wide modal stack and runs OnInitDialog. DoModal then runs the backend loop
 * until EndDialog sets ended_, and EndModal destroys the windows and pops the stack. Each User...
 * entry point first checks through UsableControl that the dialog is the active one. It moves the
 * focus with FocusForAction, updates the control's state, then routes a command or notification
 * through the message map. SendCommand, SendNotify, UserSysCommand, UserDropFiles and UserToolTip
 * drop what they would route while exchangeDepth_ shows UpdateData is running.
 */
#include "platform/framework/Dialog.h"

#include "platform/framework/Backend.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>
#include <cstring>

namespace {

// The modal dialogs, innermost last.
std::vector<CDialog*>& ModalStack()
{
    // A function-local static shared by every dialog; a dialog is removed from it in EndModal,
    // which its destructor and ModalRun also reach.
    static std::vector<CDialog*> stack;
    return stack;
}

// Push buttons, default buttons, check boxes and group boxes all get a CButton; Static, Icon and
// any other kind get a CStatic.
std::unique_ptr<CWnd> MakeHandle(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox: return std::make_unique<CButton>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::ComboBox: return std::make_unique<CComboBox>();
    case ControlKind::ListBox: return std::make_unique<CListBox>();
    case ControlKind::ListView: return std::make_unique<CListCtrl>();
    default: return std::make_unique<CStatic>();
    }
}

// Zero means the control has no kill-focus command; MoveFocusByUser then sends list views
// NM_KILLFOCUS as a notification instead.
UINT KillFocusCode(const WindowState& w)
{
    switch (w.kind) {
    case ControlKind::Edit: return EN_KILLFOCUS;
    case ControlKind::ComboBox: return CBN_KILLFOCUS;
    case ControlKind::ListBox: return LBN_KILLFOCUS;
    default: return 0;
    }
}

UINT SetFocusCode(const WindowState& w)
{
    switch (w.kind) {
    case ControlKind::Edit: return EN_SETFOCUS;
    case ControlKind::ComboBox: return CBN_SETFOCUS;
    case ControlKind::ListBox: return LBN_SETFOCUS;
    default: return 0;
    }
}

// Holds the dialog in the modal stack and its window for one run, also when
// a handler throws.
class ModalRun
{
public:
    explicit ModalRun(CDialog& dialog) : dialog_(dialog) {}
    // After a normal DoModal, EndModal has already run and IsOpen is false, so this does nothing.
    ~ModalRun()
    {
        if (dialog_.IsOpen())
            dialog_.EndModal();
    }

private:
    CDialog& dialog_;
};

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent) : m_pParentWnd(parent), template_(&dialogTemplate)
{}

// Ends a dialog still open, so the modal stack keeps no pointer to it once it is destroyed.
CDialog::~CDialog()
{
    if (IsOpen())
        EndModal();
}

CDialog* CDialog::ActiveDialog()
{
    auto& stack = ModalStack();
    // The innermost dialog still open, or null when no dialog is open.
    return stack.empty() ? nullptr : stack.back();
}

std::vector<CDialog*> CDialog::OpenDialogs()
{
    // Returns a copy, so a caller can walk it while handlers open or end dialogs.
    return ModalStack();
}

bool CDialog::AcceptsInput() const
{
    // A dialog covered by a nested modal dialog, or one whose EndDialog has run, takes no user
    // input.
    return IsOpen() && !ended_ && ActiveDialog() == this;
}

WindowState* CDialog::FindControl(int id) const
{
    // A linear search in tab order; when several controls share an id, the first one listed is
    // found.
    for (const auto& c : controls_)
        if (c->id == id)
            return c.get();
    return nullptr;
}

void CDialog::CreateFromTemplate()
{
    window_ = std::make_unique<WindowState>(this, ControlKind::Dialog, static_cast<int>(template_->id));
    WindowState& w = *window_;
    w.text = template_->caption;
    w.style = template_->style;
    w.rect = template_->rect;
    // Converts position and size to edges: a rect of {10, 20, 100, 50} gives RECT{10, 20, 110,
    // 70}.
    w.placement.rcNormalPosition = RECT{template_->rect.x, template_->rect.y, template_->rect.x + template_->rect.cx,
                                        template_->rect.y + template_->rect.cy};
    // UserSysCommand accepts only ids listed here, apart from SC_CLOSE.
    if (template_->style & WS_SYSMENU) {
        w.systemMenu.push_back({MF_STRING, SC_MOVE, "&Move"});
        w.systemMenu.push_back({MF_STRING, SC_CLOSE, "&Close\tAlt+F4"});
    }
    w.primary = this;
    w.handles.push_back(this);
    m_hWnd = &w;

    // Stays IDOK unless the template lists a DefPushButton; when it lists several, the last one
    // wins.
    defaultId_ = IDOK;
    for (const DialogItem& item : template_->controls) {
        const ControlKind kind = item.kind;
        auto c = std::make_unique<WindowState>(this, kind, item.id);
        c->style = item.style;
        c->rect = item.rect;
        c->icon = item.icon;
        c->enabled = (item.style & WS_DISABLED) == 0;
        c->visible = !item.hidden;
        // Edits, combo boxes, list boxes and list views start with no text; combo boxes and list
        // boxes get their strings below instead.
        if (kind != ControlKind::Edit && kind != ControlKind::ComboBox && kind != ControlKind::ListBox &&
            kind != ControlKind::ListView)
            c->text = item.text;
        if (kind == ControlKind::DefPushButton)
            defaultId_ = static_cast<UINT>(item.id);
        auto handle = MakeHandle(kind);
        // The handle is attached before AddString runs, so the strings reach this control's
        // window.
        handle->Attach(c.get());
        c->primary = handle.get();
        controls_.push_back(std::move(c));
        if (kind == ControlKind::ComboBox || kind == ControlKind::ListBox)
            for (const std::string& s : item.items)
                static_cast<CListEntries*>(handle.get())->AddString(s.c_str());
        // controls_ and handles_ are filled in the same loop, so index i of each belongs to the
        // same template item.
        handles_.push_back(std::move(handle));
    }
}

void CDialog::DestroyDialogWindow()
{
    if (!window_)
        return;
    // The backend hears of the destruction while the controls still exist; focus_ is cleared
    // before controls_ so it cannot point at a freed control.
    GetBackend().DialogDestroyed(*this);
    focus_ = nullptr;
    controls_.clear(); // detaches every handle bound to a control
    handles_.clear();
    Detach();
    window_.reset();
}

// A second call on an open dialog does nothing; otherwise the ended flag, the result and the
// exchange depth are reset so a reused dialog starts fresh.
void CDialog::BeginModal()
{
    if (IsOpen())
        return;
    ended_ = false;
    result_ = -1;
    exchangeDepth_ = 0;
    CreateFromTemplate();
    // The dialog is pushed before OnInitDialog, so handlers run there see it as the active dialog
    // that accepts input.
    ModalStack().push_back(this);
    GetBackend().DialogCreated(*this);
    // When OnInitDialog returns FALSE, or has placed the focus itself, the focus stays as it left
    // it.
    if (OnInitDialog() && !focus_)
        SetFocusTo(NextFocusable(nullptr, true));
}

INT_PTR CDialog::EndModal()
{
    if (IsOpen()) {
        DestroyDialogWindow();
        auto& stack = ModalStack();
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    }
    // Gives -1 when EndDialog was never called during the run.
    return result_;
}

INT_PTR CDialog::DoModal()
{
    ModalRun run(*this);
    BeginModal();
    // An EndDialog called from OnInitDialog skips the loop entirely.
    if (!ended_)
        GetBackend().RunModalLoop(*this);
    return EndModal();
}

void CDialog::EndDialog(int result)
{
    // Only records the result: the window stays open until the loop returns and EndModal runs.
    ended_ = true;
    result_ = result;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    // A counter rather than a flag, so nested UpdateData calls keep notifications held until the
    // outermost returns; every path out restores it.
    ++exchangeDepth_;
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        --exchangeDepth_;
        return FALSE;
    } catch (...) {
        --exchangeDepth_;
        throw;
    }
    --exchangeDepth_;
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed check leaves the dialog open with ended_ unchanged.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::SetFocusTo(WindowState* control)
{
    // Refocusing the same control neither resets the typed letters nor reports a focus change.
    if (focus_ == control)
        return;
    focus_ = control;
    typeAhead_.Reset();
    if (control)
        control->Changed(WindowChange::Focus);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // Controls of another dialog, or ones without a window, are ignored; no focus command or
    // notification is sent from here.
    if (!control || !control->m_hWnd || control->m_hWnd->dialog != this)
        return;
    WindowState* w = control->m_hWnd;
    // The whole text is selected, also in the edit that has the focus
    // already, so that typing replaces it.
    if (w->IsEdit())
        w->SelectText(0, static_cast<int>(w->text.size()));
    SetFocusTo(w);
}

WindowState* CDialog::NextFocusable(WindowState* from, bool forward) const
{
    const int n = static_cast<int>(controls_.size());
    if (n == 0)
        return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (controls_[static_cast<std::size_t>(i)].get() == from)
            start = i;
    for (int step = 1; step <= n; ++step) {
        // Adding n * 2 keeps the sum non-negative before the modulo. With n = 4 and start = 1,
        // forward tries 2, 3, 0, 1 and backward tries 0, 3, 2, 1. The starting control is tried
        // last, so a lone focusable control gives itself.
        int i = start < 0 ? (forward ? step - 1 : n - step) : (start + (forward ? step : -step) + n * 2) % n;
        WindowState* c = controls_[static_cast<std::size_t>(i)].get();
        if (c->TakesFocus())
            return c;
    }
    return nullptr;
}

void CDialog::NextDlgCtrl()
{
    if (WindowState* next = NextFocusable(focus_, true))
        GotoDlgCtrl(next->primary);
}

void CDialog::PrevDlgCtrl()
{
    if (WindowState* prev = NextFocusable(focus_, false))
        GotoDlgCtrl(prev->primary);
}

void CDialog::SetDefID(UINT id)
{
    // No control with this id needs to exist; Enter then sends BN_CLICKED for the id anyway.
    defaultId_ = id;
}

void CDialog::SendCommand(UINT code, int id)
{
    if (IsExchanging())
        return; // held back while the fields are shown or taken
    MessageArgs args;
    args.id = static_cast<UINT>(id);
    args.code = code;
    RouteMessage(*this, MessageKind::Command, args);
}

void CDialog::ExecuteCommand(int id)
{
    SendCommand(BN_CLICKED, id);
}

void CDialog::SendNotify(UINT code, WindowState& from, int item)
{
    if (IsExchanging())
        return;
    NMLISTVIEW info;
    info.hdr.hwndFrom = &from;
    info.hdr.idFrom = static_cast<UINT_PTR>(from.id);
    info.hdr.code = code;
    info.iItem = item;
    LRESULT result = 0;
    MessageArgs args;
    args.id = static_cast<UINT>(from.id);
    args.code = code;
    args.header = &info.hdr;
    args.result = &result;
    // The NotifyEx route is tried only when no Notify handler took the message; the handler's
    // result is not read.
    if (!RouteMessage(*this, MessageKind::Notify, args))
        RouteMessage(*this, MessageKind::NotifyEx, args);
}

WindowState* CDialog::UsableControl(int id) const
{
    if (!AcceptsInput())
        return nullptr;
    WindowState* c = FindControl(id);
    if (!c || !c->enabled || !c->visible)
        return nullptr;
    return c;
}

bool CDialog::MoveFocusByUser(WindowState* to)
{
    if (!to || !to->TakesFocus())
        return false;
    WindowState* from = focus_;
    if (from == to)
        return true;
    // Focus is set before the kill-focus message, so a handler of it sees the new focus and may
    // move it back.
    SetFocusTo(to);
    if (from) {
        if (UINT code = KillFocusCode(*from))
            SendCommand(code, from->id);
        else if (from->kind == ControlKind::ListView)
            SendNotify(NM_KILLFOCUS, *from, -1);
    }
    // The set-focus message goes out only if the kill-focus handler left the focus on the target
    // and the dialog still takes input. Even when the handler moved the focus elsewhere, the move
    // counts and true is returned.
    if (focus_ == to && AcceptsInput()) {
        if (UINT code = SetFocusCode(*to))
            SendCommand(code, to->id);
        else if (to->kind == ControlKind::ListView)
            SendNotify(NM_SETFOCUS, *to, -1);
    }
    return true;
}

bool CDialog::KeptFocusAway(const WindowState& control) const
{
    // A control that cannot take the focus never counts as kept away.
    return control.TakesFocus() && focus_ != &control;
}

WindowState* CDialog::FocusForAction(WindowState& control, bool& answer)
{
    const int id = control.id;
    MoveFocusByUser(&control);
    // Looked up again by id, since the focus handlers may have disabled or hidden the control, or
    // ended or covered the dialog.
    WindowState* c = UsableControl(id);
    answer = c != nullptr;
    return c && !KeptFocusAway(*c) ? c : nullptr;
}

bool CDialog::UserFocus(int id)
{
    WindowState* c = UsableControl(id);
    if (!c || !c->TakesFocus())
        return false;
    return MoveFocusByUser(c);
}

bool CDialog::UserClick(int id)
{
    WindowState* c = UsableControl(id);
    if (!c)
        return false;
    bool answer = false;
    c = FocusForAction(*c, answer);
    if (!c)
        return answer;
    // Any state other than checked, including indeterminate, becomes checked.
    if (c->kind == ControlKind::CheckBox) {
        c->check = c->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        c->Changed(WindowChange::Check);
        SendCommand(BN_CLICKED, id);
    } else if (c->IsPushButton()) {
        // Other kinds only receive the focus, and the call still returns true.
        SendCommand(BN_CLICKED, id);
    }
    return true;
}

bool CDialog::UserSetText(int id, const std::string& text)
{
    WindowState* c = UsableControl(id);
    if (!c || !c->IsEdit() || c->IsReadOnly())
        return false;
    bool answer = false;
    c = FocusForAction(*c, answer);
    if (!c)
        return answer;
    std::string t = text;
    // With a limit of 5, "abcdefg" becomes "abcde"; a limit of 0 means no limit.
    if (c->limitText > 0 && static_cast<int>(t.size()) > c->limitText)
        t.resize(static_cast<std::size_t>(c->limitText));
    // Unchanged text sends no EN_CHANGE.
    if (t == c->text)
        return true;
    c->text = t;
    c->selStart = c->selEnd = static_cast<int>(t.size());
    c->Changed(WindowChange::Text);
    SendCommand(EN_CHANGE, id);
    return true;
}

bool CDialog::UserSelect(int id, int index)
{
    WindowState* c = UsableControl(id);
    if (!c || (c->kind != ControlKind::ComboBox && c->kind != ControlKind::ListBox))
        return false;
    if (index < 0 || index >= static_cast<int>(c->entries.size()))
        return false;
    bool answer = false;
    c = FocusForAction(*c, answer);
    if (!c)
        return answer;
    // A focus handler may have refilled the list.
    if (index >= static_cast<int>(c->entries.size()))
        return true;
    SelectByUser(*c, index);
    return true;
}

void CDialog::SelectByUser(WindowState& c, int index)
{
    c.curSel = index;
    // Only a combo box shows the entry as its text; a list box keeps its text.
    if (c.kind == ControlKind::ComboBox)
        c.text = c.entries[static_cast<std::size_t>(index)].text;
    c.Changed(WindowChange::Selection);
    SendCommand(CBN_SELCHANGE, c.id); // LBN_SELCHANGE has the same code
}

bool CDialog::UserTypeLetter(int id, char letter, std::uint64_t atMs)
{
    WindowState* c = UsableControl(id);
    if (!c || c->kind != ControlKind::ComboBox || focus_ != c)
        return false;
    // The combo box must already have the focus; this neither moves the focus nor checks whether a
    // handler kept it away.
    const int index = typeAhead_.Type(c->entries, c->curSel, letter, atMs);
    if (index >= 0 && index != c->curSel)
        SelectByUser(*c, index);
    return true;
}

bool CDialog::UserClickItem(int id, int item)
{
    WindowState* c = UsableControl(id);
    if (!c || c->kind != ControlKind::ListView)
        return false;
    if (item < -1 || item >= static_cast<int>(c->rows.size()))
        return false;
    bool answer = false;
    c = FocusForAction(*c, answer);
    if (!c)
        return answer;
    for (int i = 0; i < static_cast<int>(c->rows.size()); ++i) {
        UINT& state = c->rows[static_cast<std::size_t>(i)].state;
        // With three rows and item 1, row 1 gains selected and focused and rows 0 and 2 lose both.
        // With item -1 every row loses its selection but keeps its focused mark.
        if (i == item)
            state |= LVIS_SELECTED | LVIS_FOCUSED;
        else
            state &= ~(item >= 0 ? (LVIS_SELECTED | LVIS_FOCUSED) : LVIS_SELECTED);
    }
    c->Changed(WindowChange::Rows);
    SendNotify(NM_CLICK, *c, item);
    return true;
}

bool CDialog::UserDoubleClickItem(int id, int item)
{
    if (!UserClickItem(id, item))
        return false;
    // Looked up again because the click handlers may have disabled or hidden the list, or moved
    // the focus off it.
    WindowState* c = UsableControl(id);
    if (c && !KeptFocusAway(*c))
        SendNotify(NM_DBLCLK, *c, item);
    return true;
}

bool CDialog::UserKey(Key key)
{
    if (!AcceptsInput())
        return false;
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab: {
        WindowState* next = NextFocusable(focus_, key == Key::Tab);
        if (!next)
            return false;
        // Tab selects an edit's whole text before moving to it, as GotoDlgCtrl does.
        if (next->IsEdit()) {
            next->selStart = 0;
            next->selEnd = static_cast<int>(next->text.size());
        }
        return MoveFocusByUser(next);
    }
    case Key::Enter: {
        // A focused push button is pressed; otherwise the default button.
        int id = static_cast<int>(defaultId_);
        if (focus_ && focus_->IsPushButton())
            id = focus_->id;
        // An id with no control is still sent, as a plain command; a control found disabled or
        // hidden stops the key.
        if (WindowState* b = FindControl(id)) {
            if (!b->enabled || !b->visible)
                return false;
        }
        SendCommand(BN_CLICKED, id);
        return true;
    }
    case Key::Escape: {
        // Unlike Enter, only the cancel button's enabled state is checked, and a dialog without
        // one still receives IDCANCEL.
        if (WindowState* b = FindControl(IDCANCEL)) {
            if (!b->enabled)
                return false;
        }
        SendCommand(BN_CLICKED, IDCANCEL);
        return true;
    }
    }
    return false;
}

bool CDialog::UserSysCommand(UINT command)
{
    if (!AcceptsInput())
        return false;
    // With its low four bits cleared, a close command passes even without a system menu; any other
    // command must match a menu id exactly.
    if ((command & 0xFFF0) != SC_CLOSE) {
        bool found = false;
        for (const MenuItem& item : window_->systemMenu)
            if (!(item.flags & MF_SEPARATOR) && item.id == command)
                found = true;
        if (!found)
            return false;
    }
    // Accepted but dropped while UpdateData runs.
    if (IsExchanging())
        return true;
    MessageArgs args;
    args.command = command;
    // Without a map entry, the framework's OnSysCommand handles it.
    if (!RouteMessage(*this, MessageKind::SysCommand, args))
        OnSysCommand(command, 0);
    return true;
}

bool CDialog::UserDropFiles(const std::vector<std::string>& paths)
{
    if (!AcceptsInput() || !window_->acceptFiles)
        return false;
    if (IsExchanging())
        return true;
    DropFiles drop;
    drop.paths = paths;
    MessageArgs args;
    args.drop = &drop;
    RouteMessage(*this, MessageKind::DropFiles, args);
    return true;
}

bool CDialog::UserToolTip(int id, std::string& text)
{
    text.clear();
    // Does not require the dialog to be active, so a dialog covered by a nested one still answers
    // tooltips.
    if (!IsOpen() || !window_->toolTips || IsExchanging())
        return false;
    WindowState* c = FindControl(id);
    if (!c)
        return false;
    // The request names its tool by the control's window, as tooltips
    // registered for controls do; it reaches ON_NOTIFY_EX(TTN_NEEDTEXT, 0, ...).
    TOOLTIPTEXT request;
    request.hdr.hwndFrom = nullptr;
    // With TTF_IDISHWND the tool is named through idFrom, which here carries the control's
    // WindowState pointer.
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(c);
    request.hdr.code = TTN_NEEDTEXT;
    request.uFlags = TTF_IDISHWND;
    LRESULT result = 0;
    MessageArgs args;
    args.id = 0;
    args.code = TTN_NEEDTEXT;
    args.header = &request.hdr;
    args.result = &result;
    if (!RouteMessage(*this, MessageKind::NotifyEx, args))
        return false;
    // A text pointer set by the handler takes precedence; otherwise the inline buffer is read up
    // to its size.
    if (request.lpszText)
        text = request.lpszText;
    else
        text.assign(request.szText, strnlen(request.szText, sizeof request.szText));
    return true;
}

void CDialog::UserPaint()
{
    // Routed even while covered or while UpdateData runs; only a closed dialog skips painting.
    if (!IsOpen())
        return;
    MessageArgs args;
    RouteMessage(*this, MessageKind::Paint, args);
}

HCURSOR CDialog::UserQueryDragIcon()
{
    if (!IsOpen())
        return nullptr;
    MessageArgs args;
    // The map handler's cursor is used when one handled it; otherwise the framework's
    // OnQueryDragIcon gives the answer.
    if (RouteMessage(*this, MessageKind::QueryDragIcon, args))
        return args.cursor;
    return OnQueryDragIcon();
}
