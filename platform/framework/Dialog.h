#pragma once
// Modal dialogs built from a template.
//
// DoModal builds the dialog's window and controls from its template, runs
// OnInitDialog, then the backend's modal loop until EndDialog; EndDialog may
// be called from OnInitDialog, and the run then ends right after it. A
// handler may run another dialog's DoModal: that one is then the active
// dialog and the others take no user input until it ends.
//
// The User... entry points are what a user does; backends call them. Each
// updates the model, then routes the notification through the message map,
// except while the dialog shows or takes its fields (UpdateData): then the
// notification is held back (dropped). Each returns false when the action
// cannot happen (no such control, disabled or hidden, not the active dialog).

#include "platform/framework/DialogTemplate.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/TypeAhead.h"
#include "platform/framework/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The framework's handling: OnInitDialog shows the fields and gives TRUE
    // (the focus then goes to the first control that takes it); OnOK takes
    // the fields and ends with IDOK when that succeeds; OnCancel ends with IDCANCEL.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void GotoDlgCtrl(CWnd* control); // focus, and selects an edit's text
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void SetDefID(UINT id);
    UINT GetDefID() const { return defaultId_; }

    // Runs a command as a control or key would: the map's handler, else the
    // framework's own handling of IDOK and IDCANCEL.
    void ExecuteCommand(int id);

    const DialogTemplate& GetTemplate() const { return *template_; }
    UINT GetTemplateId() const { return template_->id; }
    CWnd* m_pParentWnd = nullptr;

    // The modal run, for backends and drivers.
    bool IsOpen() const { return window_ != nullptr; }
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }
    bool IsExchanging() const { return exchangeDepth_ > 0; }
    bool AcceptsInput() const;
    static CDialog* ActiveDialog();
    // The open dialogs, outermost first: the program's top-level windows.
    static std::vector<CDialog*> OpenDialogs();
    // Controls in template (tab) order.
    const std::vector<std::unique_ptr<WindowState>>& Controls() const { return controls_; }
    WindowState* FindControl(int id) const;
    WindowState* FocusControl() const { return focus_; }
    WindowState* Window() const { return window_.get(); }
    // DoModal in steps: BeginModal builds the window and runs OnInitDialog;
    // EndModal destroys the window and gives the result.
    void BeginModal();
    INT_PTR EndModal();

    enum class Key
    {
        Enter,
        Escape,
        Tab,
        ShiftTab
    };
    bool UserClick(int id);                            // buttons (a check box toggles); focus for others
    bool UserSetText(int id, const std::string& text); // an edit's whole text, program code page
    bool UserSelect(int id, int index);                // combo box or list box entry
    // A letter (program code page) typed on the drop-down list that has the
    // focus, at atMs (TickMilliseconds): selects the entry TypeAhead names,
    // with the notification that UserSelect gives; nothing happens when it
    // names none or the one selected.
    bool UserTypeLetter(int id, char letter, std::uint64_t atMs);
    bool UserClickItem(int id, int item); // list view; item -1: the empty area
    bool UserDoubleClickItem(int id, int item);
    bool UserFocus(int id);
    bool UserKey(Key key);
    bool UserSysCommand(UINT command);
    bool UserDropFiles(const std::vector<std::string>& paths); // as the file system spells them
    bool UserToolTip(int id, std::string& text);               // true when a handler answered
    void UserPaint();
    HCURSOR UserQueryDragIcon();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    DECLARE_MESSAGE_MAP()

private:
    friend class CDataExchange;
    void CreateFromTemplate();
    void DestroyDialogWindow();
    void SetFocusTo(WindowState* control);
    bool MoveFocusByUser(WindowState* to);
    // A user's action moved the focus to control, and a handler of that move
    // (the check of the field left) kept it elsewhere: the action does not
    // land, as the message of a failed check takes the click away.
    bool KeptFocusAway(const WindowState& control) const;
    // The start every user action on a usable control shares: the focus
    // moves to it, and the handlers of that move may change the dialog.
    // Gives the control as it then stands when the action lands; otherwise
    // null, with answer set to what the entry point gives (false: the
    // control can no longer take input; true: the focus was kept away, which
    // spends the action).
    WindowState* FocusForAction(WindowState& control, bool& answer);
    void SendCommand(UINT code, int id);
    void SendNotify(UINT code, WindowState& from, int item);
    WindowState* UsableControl(int id) const;
    void SelectByUser(WindowState& control, int index);
    WindowState* NextFocusable(WindowState* from, bool forward) const;

    const DialogTemplate* template_;
    std::unique_ptr<WindowState> window_;
    std::vector<std::unique_ptr<WindowState>> controls_;
    std::vector<std::unique_ptr<CWnd>> handles_;
    WindowState* focus_ = nullptr;
    bool ended_ = false;
    int result_ = -1;
    int exchangeDepth_ = 0;
    UINT defaultId_ = IDOK;
    TypeAhead typeAhead_; // the letters typed on the focused list
};
