#pragma once
// The headless backend and its test driver.
//
// A HeadlessUi installs itself as the backend for its lifetime. Test code
// then acts as the user through a DialogDriver: every action goes through the
// dialog's entry points, exactly as a real click does, and fails the test
// when a user could not do it (no such control, disabled, hidden, read-only,
// or another dialog in front).
//
//   HeadlessUi ui;
//   PackDlg dlg;
//   auto d = ui.Open(dlg);                        // builds it, runs OnInitDialog
//   d.Type(IDC_QTY, "x");
//   ui.ExpectMessage("Enter an integer.");        // boxes in the order they come
//   d.Click(IDOK);
//   EXPECT_FALSE(d.Ended());
//   EXPECT_EQ(IDC_QTY, d.FocusId());
//
//   ui.ExpectDialog(IDD_EDITOR, [](DialogDriver& e) {   // a nested modal dialog
//       e.Type(IDC_NAME, "Family").Click(IDOK);
//   });
//   ui.AnswerFileDialog("/tmp/packs.csv");        // or CancelFileDialog()
//   ui.AnswerPrintDialog("Studio", true);         // landscape; or CancelPrintDialog()
//   d.Click(IDC_ADD);
//
// A message box, file, print or modal dialog that nothing expects fails the
// test (and is answered with Cancel, No or OK); expectations left unmet when
// the HeadlessUi goes fail it too. Every box shown is recorded (Messages()).
// Programs started meanwhile are recorded, not run (Programs()).

#include "platform/framework/Backend.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PrintDialog.h"
#include "platform/system/ProcessStart.h"
#include "platform/system/Sleep.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ShownMessage
{
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
    UINT Buttons() const { return type & MB_TYPEMASK; }
    UINT Icon() const { return type & MB_ICONMASK; }
    int DefaultAnswer() const { return ::DefaultAnswer(type); } // what Enter answers
};

class DialogDriver
{
public:
    explicit DialogDriver(CDialog& dialog) : dialog_(&dialog) {}
    CDialog& Dialog() const { return *dialog_; }

    DialogDriver& Click(int id);                             // a button (a check box toggles)
    DialogDriver& Type(int id, const std::string& text);     // replaces an edit's text at once
    DialogDriver& TypeKeys(int id, const std::string& keys); // adds one character at a time
    DialogDriver& Clear(int id) { return Type(id, std::string()); }
    DialogDriver& Select(int id, int index); // a combo box or list box entry
    DialogDriver& Select(int id, const std::string& entryText);
    // A letter typed on the drop-down list that has the focus, atMs
    // milliseconds into the test (only the time between letters counts).
    DialogDriver& TypeLetter(int id, char letter, std::uint64_t atMs);
    DialogDriver& Tick(int id); // a check box to checked
    DialogDriver& Untick(int id);
    DialogDriver& Focus(int id);
    DialogDriver& Tab();
    DialogDriver& ShiftTab();
    DialogDriver& Enter();
    DialogDriver& Escape();
    DialogDriver& Close();                     // the close box
    DialogDriver& SysCommand(UINT command);    // a system-menu item
    DialogDriver& ClickItem(int id, int item); // list view row (-1: below the rows)
    DialogDriver& DoubleClickItem(int id, int item);
    DialogDriver& Drop(const std::vector<std::string>& paths); // as the file system spells them
    std::string ToolTip(int id);                               // the text shown over a control

    // What the user sees.
    std::string Text(int id) const; // program text
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    bool IsChecked(int id) const;
    int Selection(int id) const;            // combo/list index, list view row; -1: none
    std::string SelectedText(int id) const; // the selected entry; an edit's selected text
    std::vector<std::string> Entries(int id) const;
    int RowCount(int id) const;
    std::vector<std::string> Row(int id, int row) const;
    std::string Cell(int id, int row, int column) const;
    std::vector<std::string> Headings(int id) const;
    int FocusId() const;                         // 0: no focus
    std::string Title() const;                   // the window's text (program text)
    std::string ShownTitle() const;              // its title as the window system shows it (UTF-8)
    std::vector<std::string> SystemMenu() const; // texts of the items, separators as ""
    bool Ended() const { return dialog_->IsEnded(); }
    int Result() const { return dialog_->GetResult(); }

protected:
    WindowState& Control(int id) const; // fails the test and throws when missing
    bool Check(bool done, const char* action, int id) const;

    CDialog* dialog_;
};

// A dialog opened by HeadlessUi::Open; closes its window when it goes.
class DialogSession : public DialogDriver
{
public:
    explicit DialogSession(CDialog& dialog);
    ~DialogSession();
    DialogSession(DialogSession&& other) noexcept;
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;
    DialogSession& operator=(DialogSession&&) = delete;

private:
    bool owns_ = true;
};

class HeadlessUi : public Backend
{
public:
    HeadlessUi();
    ~HeadlessUi() override;
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    // The next message box must show text; it is answered with answer, or
    // with its default button when answer is PressEnter.
    static constexpr int PressEnter = -1;
    HeadlessUi& ExpectMessage(const std::string& text, int answer = IDOK);
    // Runs action while the last expected box is up (an event slipping in).
    HeadlessUi& WhileShown(std::function<void()> action);
    const std::vector<ShownMessage>& Messages() const { return shown_; }

    // The next file dialog is answered with a path (as the file system
    // spells it) or cancelled.
    HeadlessUi& AnswerFileDialog(const std::string& path);
    HeadlessUi& CancelFileDialog();
    const std::vector<FileDialogRequest>& FileDialogs() const { return fileRequests_; }

    // The next print dialog is closed with OK on printer (which it must
    // list) in the orientation given, or cancelled.
    HeadlessUi& AnswerPrintDialog(const std::string& printer, bool landscape = false);
    HeadlessUi& CancelPrintDialog();
    const std::vector<PrintDialogRequest>& PrintDialogs() const { return printRequests_; }

    // The next modal dialog must be the one of template id; script acts in it
    // and should end it.
    HeadlessUi& ExpectDialog(UINT templateId, std::function<void(DialogDriver&)> script);
    // Template ids of the modal dialogs run, in order.
    const std::vector<UINT>& DialogsRun() const { return dialogsRun_; }

    // Opens dialog without a modal loop: the test then acts on it.
    DialogSession Open(CDialog& dialog);
    // DoModal with script as its loop; returns DoModal's result.
    INT_PTR Run(CDialog& dialog, std::function<void(DialogDriver&)> script);

    const std::vector<ProgramStart>& Programs() const { return programs_; }
    int WaitCursorShows() const { return waitCursorShows_; }
    bool WaitCursorOn() const { return waitCursorOn_; }

    // Fails the test for every expectation not met yet, and forgets them.
    void VerifyAllMet();

    // ---- Around the dialogs: the message queue, sounds, the clipboard ----

    // Queues an event (a user's action) for the message pumps to run, in
    // order; a pump runs those that an event queues too.
    HeadlessUi& QueueEvent(std::function<void()> event);
    std::size_t EventsWaiting() const { return events_.size(); }

    // Beeps and pauses (Sleep, recorded without waiting) in the order they
    // came.
    struct Sound
    {
        enum Kind
        {
            Beep,
            Pause
        } kind;
        DWORD frequency; // Beep only
        DWORD duration;  // milliseconds
        friend bool operator==(const Sound& a, const Sound& b)
        {
            return a.kind == b.kind && a.frequency == b.frequency && a.duration == b.duration;
        }
    };
    const std::vector<Sound>& Sounds() const { return sounds_; }

    // The clipboard, in memory: its text (program text) or nothing. While
    // it is unavailable nobody can open it; while it refuses data it takes
    // no text.
    HeadlessUi& SetClipboard(const std::string& text);
    HeadlessUi& ClearClipboard();
    HeadlessUi& SetClipboardUnavailable(bool unavailable);
    HeadlessUi& SetClipboardRefusesData(bool refuses);
    bool ClipboardHasTextNow() const { return clipboardHasText_; }
    const std::string& ClipboardText() const { return clipboardText_; }
    bool ClipboardIsOpen() const { return clipboardOpen_; }

    // How many whole rows every list view shows (0: as its height gives).
    HeadlessUi& SetListRowsPerPage(int rows);

    // Backend.
    void RunModalLoop(CDialog& dialog) override;
    int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) override;
    bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override;
    bool ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer) override;
    void SetWaitCursor(bool on) override;
    bool EventWaiting() override { return !events_.empty(); }
    std::function<void()> TakeEvent(bool wait) override;
    bool Beep(DWORD frequency, DWORD duration) override;
    bool OpenClipboard() override;
    void CloseClipboard() override { clipboardOpen_ = false; }
    bool EmptyClipboard() override;
    bool SetClipboardText(const std::string& text) override;
    bool ClipboardHasText() override { return clipboardHasText_; }
    bool GetClipboardText(std::string& text) override;
    int ListRowsPerPage(const WindowState& list) override;

private:
    struct BoxExpectation
    {
        std::string text;
        int answer;
        std::function<void()> whileShown;
    };
    struct FileAnswer
    {
        bool cancel;
        std::string path;
    };
    struct PrintAnswer
    {
        bool cancel;
        PrintDialogAnswer answer;
    };
    struct DialogScript
    {
        UINT templateId;
        std::function<void(DialogDriver&)> script;
    };

    Backend* previous_;
    ProgramStarter previousStarter_;
    std::deque<BoxExpectation> boxes_;
    std::deque<FileAnswer> files_;
    std::deque<PrintAnswer> prints_;
    std::deque<DialogScript> dialogs_;
    std::vector<ShownMessage> shown_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<PrintDialogRequest> printRequests_;
    std::vector<UINT> dialogsRun_;
    std::vector<ProgramStart> programs_;
    int waitCursorShows_ = 0;
    bool waitCursorOn_ = false;

    Sleeper previousSleeper_;
    std::deque<std::function<void()>> events_;
    std::vector<Sound> sounds_;
    std::string clipboardText_;
    bool clipboardHasText_ = false;
    bool clipboardOpen_ = false;
    bool clipboardUnavailable_ = false;
    bool clipboardRefuses_ = false;
    int listRowsPerPage_ = 0;
};
