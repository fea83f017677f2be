/*
 * A test backend for dialogs: HeadlessUi takes the place of the UI backend, the program starter
 * and the sleeper, and answers message boxes, file dialogs, print dialogs and modal dialogs from
 * queues of expectations that a test fills in advance. Each queue is consumed from the front in
 * the order the program shows things, and every shown box, request, sound, program start and
 * dialog run is recorded for later checks. DialogDriver plays the user against one CDialog through
 * the dialog's User* entry points, turning a refused action into a gtest failure that states the
 * first reason it can find. DialogSession keeps a dialog open, without a modal loop, for as long
 * as it lives. Leftover expectations are reported when HeadlessUi is destroyed, just before it
 * restores the backend, starter and sleeper it replaced.
 */
#include "platform/headless/HeadlessUi.h"

#include "platform/framework/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Names a box's button set for failure messages; any type outside the four handled sets reads
// "other".
const char* ButtonsName(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return "OK";
    case MB_OKCANCEL: return "OK/Cancel";
    case MB_YESNO: return "Yes/No";
    case MB_YESNOCANCEL: return "Yes/No/Cancel";
    default: return "other";
    }
}

// Whether an answer is one of the box's buttons, e.g. IDCANCEL on MB_YESNO is false; types outside
// the four handled sets accept any answer.
bool AnswerFits(UINT type, int answer)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default: return true;
    }
}

// The answer given when no expectation applies: No on Yes/No, Cancel wherever the box has one,
// otherwise OK; e.g. MB_YESNOCANCEL gives IDCANCEL.
int SafestAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

} // namespace

// ---- DialogDriver ----------------------------------------------------------

WindowState& DialogDriver::Control(int id) const
{
    // A closed dialog counts as having no controls; the failure is recorded and then thrown, so
    // the test step stops instead of going on with a null control.
    WindowState* c = dialog_->IsOpen() ? dialog_->FindControl(id) : nullptr;
    if (!c) {
        ADD_FAILURE() << "dialog " << dialog_->GetTemplateId() << " has no control " << id
                      << (dialog_->IsOpen() ? "" : " (its window is closed)");
        throw std::runtime_error("no such control");
    }
    return *c;
}

// Returns done unchanged, so callers can stop on false; on false, reasons are tried dialog-wide
// first, then for the control, and the first match is reported. An id of 0 marks a dialog-wide
// action and skips the control checks.
bool DialogDriver::Check(bool done, const char* action, int id) const
{
    if (done)
        return true;
    std::string why = "it cannot be done";
    if (!dialog_->IsOpen())
        why = "the dialog is not open";
    else if (dialog_->IsEnded())
        why = "the dialog has ended";
    else if (CDialog::ActiveDialog() != dialog_)
        why = "another dialog is in front";
    else if (id != 0) {
        WindowState* c = dialog_->FindControl(id);
        if (!c)
            why = "there is no such control";
        else if (!c->visible)
            why = "the control is hidden";
        else if (!c->enabled)
            why = "the control is disabled";
        else if (c->IsEdit() && c->IsReadOnly())
            why = "the edit is read-only";
        else if (dialog_->IsExchanging())
            why = "the dialog is exchanging its fields";
    }
    ADD_FAILURE() << action << " on control " << id << " of dialog " << dialog_->GetTemplateId() << ": " << why;
    return false;
}

DialogDriver& DialogDriver::Click(int id)
{
    Check(dialog_->UserClick(id), "Click", id);
    return *this;
}

DialogDriver& DialogDriver::Type(int id, const std::string& text)
{
    Check(dialog_->UserSetText(id, text), "Type", id);
    return *this;
}

// Each character is a separate UserSetText of the whole text, so change handlers see every step:
// keys "ab" on text "x" set "xa", then "xab". The text is read again each time because a handler
// may rewrite it; the loop stops at the first refusal.
DialogDriver& DialogDriver::TypeKeys(int id, const std::string& keys)
{
    for (char k : keys) {
        const std::string now = Control(id).text + k;
        if (!Check(dialog_->UserSetText(id, now), "TypeKeys", id))
            break;
    }
    return *this;
}

DialogDriver& DialogDriver::Select(int id, int index)
{
    Check(dialog_->UserSelect(id, index), "Select", id);
    return *this;
}

// Picks the first entry whose text matches exactly; with no match the failure is recorded and
// nothing is selected.
DialogDriver& DialogDriver::Select(int id, const std::string& entryText)
{
    const WindowState& c = Control(id);
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        if (c.entries[i].text == entryText)
            return Select(id, static_cast<int>(i));
    }
    ADD_FAILURE() << "Select on control " << id << ": no entry \"" << entryText << "\"";
    return *this;
}

DialogDriver& DialogDriver::TypeLetter(int id, char letter, std::uint64_t atMs)
{
    Check(dialog_->UserTypeLetter(id, letter, atMs), "TypeLetter", id);
    return *this;
}

// Any state other than checked, indeterminate included, gets one click; what that click leads to
// is up to the dialog's click handling.
DialogDriver& DialogDriver::Tick(int id)
{
    if (Control(id).check != BST_CHECKED)
        Click(id);
    return *this;
}

DialogDriver& DialogDriver::Untick(int id)
{
    if (Control(id).check != BST_UNCHECKED)
        Click(id);
    return *this;
}

DialogDriver& DialogDriver::Focus(int id)
{
    Check(dialog_->UserFocus(id), "Focus", id);
    return *this;
}

DialogDriver& DialogDriver::Tab()
{
    Check(dialog_->UserKey(CDialog::Key::Tab), "Tab", 0);
    return *this;
}

DialogDriver& DialogDriver::ShiftTab()
{
    Check(dialog_->UserKey(CDialog::Key::ShiftTab), "Shift+Tab", 0);
    return *this;
}

DialogDriver& DialogDriver::Enter()
{
    Check(dialog_->UserKey(CDialog::Key::Enter), "Enter", 0);
    return *this;
}

DialogDriver& DialogDriver::Escape()
{
    Check(dialog_->UserKey(CDialog::Key::Escape), "Escape", 0);
    return *this;
}

DialogDriver& DialogDriver::Close()
{
    // Closing goes through the system-menu command, as a user closing the window would.
    return SysCommand(SC_CLOSE);
}

DialogDriver& DialogDriver::SysCommand(UINT command)
{
    Check(dialog_->UserSysCommand(command), "System-menu command", 0);
    return *this;
}

DialogDriver& DialogDriver::ClickItem(int id, int item)
{
    Check(dialog_->UserClickItem(id, item), "ClickItem", id);
    return *this;
}

DialogDriver& DialogDriver::DoubleClickItem(int id, int item)
{
    Check(dialog_->UserDoubleClickItem(id, item), "DoubleClickItem", id);
    return *this;
}

DialogDriver& DialogDriver::Drop(const std::vector<std::string>& paths)
{
    Check(dialog_->UserDropFiles(paths), "Drop (does the window accept files?)", 0);
    return *this;
}

std::string DialogDriver::ToolTip(int id)
{
    // Called only for its check: a missing control fails and throws before the tooltip is asked
    // for. UserToolTip's result is ignored, so no tooltip gives an empty string.
    Control(id);
    std::string text;
    dialog_->UserToolTip(id, text);
    return text;
}

std::string DialogDriver::Text(int id) const
{
    return Control(id).text;
}
bool DialogDriver::IsEnabled(int id) const
{
    return Control(id).enabled;
}
bool DialogDriver::IsVisible(int id) const
{
    return Control(id).visible;
}
bool DialogDriver::IsChecked(int id) const
{
    return Control(id).check == BST_CHECKED;
}

// A list view keeps no curSel, so its selection is the first row flagged LVIS_SELECTED, or -1 when
// none is; other kinds answer curSel.
int DialogDriver::Selection(int id) const
{
    const WindowState& c = Control(id);
    if (c.kind == ControlKind::ListView) {
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            if (c.rows[i].state & LVIS_SELECTED)
                return static_cast<int>(i);
        return -1;
    }
    return c.curSel;
}

std::string DialogDriver::SelectedText(int id) const
{
    const WindowState& c = Control(id);
    if (c.IsEdit()) {
        // Both ends are clamped to 0..text size, and a reversed or empty range gives an empty
        // string; e.g. text "abc" with selStart 1 and selEnd 9 gives "bc".
        const std::size_t start = std::min(static_cast<std::size_t>(std::max(c.selStart, 0)), c.text.size());
        const std::size_t end = std::min(static_cast<std::size_t>(std::max(c.selEnd, 0)), c.text.size());
        return end > start ? c.text.substr(start, end - start) : std::string();
    }
    // A curSel outside the entries, -1 included, gives an empty string.
    if (c.curSel < 0 || c.curSel >= static_cast<int>(c.entries.size()))
        return std::string();
    return c.entries[static_cast<std::size_t>(c.curSel)].text;
}

std::vector<std::string> DialogDriver::Entries(int id) const
{
    std::vector<std::string> out;
    for (const ListEntry& e : Control(id).entries)
        out.push_back(e.text);
    return out;
}

int DialogDriver::RowCount(int id) const
{
    return static_cast<int>(Control(id).rows.size());
}

// The result has one string per column, or per cell when a row has more cells than there are
// columns; missing cells are empty. E.g. 3 columns and a row with one cell give {cell, "", ""}; a
// row out of range gives 3 empty strings.
std::vector<std::string> DialogDriver::Row(int id, int row) const
{
    const WindowState& c = Control(id);
    std::vector<std::string> out(c.columns.size());
    if (row < 0 || row >= static_cast<int>(c.rows.size()))
        return out;
    const auto& cells = c.rows[static_cast<std::size_t>(row)].cells;
    if (out.size() < cells.size())
        out.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        out[i] = cells[i];
    return out;
}

std::string DialogDriver::Cell(int id, int row, int column) const
{
    // A column outside the row gives an empty string rather than a failure.
    const std::vector<std::string> r = Row(id, row);
    return column >= 0 && column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : std::string();
}

std::vector<std::string> DialogDriver::Headings(int id) const
{
    std::vector<std::string> out;
    for (const ListColumn& c : Control(id).columns)
        out.push_back(c.heading);
    return out;
}

// 0 when no control has the focus.
int DialogDriver::FocusId() const
{
    const WindowState* f = dialog_->FocusControl();
    return f ? f->id : 0;
}

std::string DialogDriver::Title() const
{
    // The program's own text; ShownTitle gives the form the window system shows. Both are empty
    // while the dialog is closed.
    return dialog_->IsOpen() ? dialog_->Window()->text : std::string();
}

std::string DialogDriver::ShownTitle() const
{
    return dialog_->IsOpen() ? TitleForDisplay(*dialog_->Window()) : std::string();
}

std::vector<std::string> DialogDriver::SystemMenu() const
{
    std::vector<std::string> out;
    if (!dialog_->IsOpen())
        return out;
    for (const MenuItem& item : dialog_->Window()->systemMenu)
        out.push_back(item.text);
    return out;
}

// ---- DialogSession ---------------------------------------------------------

DialogSession::DialogSession(CDialog& dialog) : DialogDriver(dialog)
{
    // The dialog is opened without running a modal loop, so the test drives it between calls; the
    // destructor ends it.
    dialog.BeginModal();
}

DialogSession::~DialogSession()
{
    // owns_ is false only on a session that was moved from, so each dialog is ended once.
    if (owns_)
        dialog_->EndModal();
}

// The new session takes over the duty of ending the dialog.
DialogSession::DialogSession(DialogSession&& other) noexcept : DialogDriver(*other.dialog_)
{
    other.owns_ = false;
}

// ---- HeadlessUi ------------------------------------------------------------

HeadlessUi::HeadlessUi()
{
    // The previous backend, starter and sleeper are kept so that the destructor can put them back
    // in reverse order. Every program start is recorded and reported as started.
    previous_ = SetBackend(this);
    previousStarter_ = SetProgramStarter([this](const ProgramStart& start) {
        programs_.push_back(start);
        return true;
    });
    // A pause is recorded, not waited: the tests never wait for the clock.
    previousSleeper_ = SetSleeper([this](std::uint32_t milliseconds) {
        sounds_.push_back({Sound::Pause, 0, milliseconds});
    });
}

HeadlessUi::~HeadlessUi()
{
    // Leftover expectations become failures while this object is still the backend.
    VerifyAllMet();
    SetSleeper(std::move(previousSleeper_));
    SetProgramStarter(std::move(previousStarter_));
    SetBackend(previous_);
}

// Clearing the queues keeps a second call from reporting the same expectations again.
void HeadlessUi::VerifyAllMet()
{
    for (const BoxExpectation& b : boxes_)
        ADD_FAILURE() << "expected message box never shown: \"" << b.text << "\"";
    for (const FileAnswer& f : files_)
        ADD_FAILURE() << "expected file dialog never shown (answer " << (f.cancel ? "cancel" : f.path) << ")";
    for (const PrintAnswer& p : prints_)
        ADD_FAILURE() << "expected print dialog never shown (answer " << (p.cancel ? "cancel" : p.answer.printer)
                      << ")";
    for (const DialogScript& d : dialogs_)
        ADD_FAILURE() << "expected dialog " << d.templateId << " never shown";
    boxes_.clear();
    files_.clear();
    prints_.clear();
    dialogs_.clear();
}

HeadlessUi& HeadlessUi::ExpectMessage(const std::string& text, int answer)
{
    boxes_.push_back(BoxExpectation{text, answer, nullptr});
    return *this;
}

// Attaches to the most recently queued box; the action runs during ShowMessageBox, before the
// box's answer is returned.
HeadlessUi& HeadlessUi::WhileShown(std::function<void()> action)
{
    if (boxes_.empty())
        ADD_FAILURE() << "WhileShown without an expected message box";
    else
        boxes_.back().whileShown = std::move(action);
    return *this;
}

HeadlessUi& HeadlessUi::AnswerFileDialog(const std::string& path)
{
    files_.push_back(FileAnswer{false, path});
    return *this;
}

HeadlessUi& HeadlessUi::CancelFileDialog()
{
    files_.push_back(FileAnswer{true, std::string()});
    return *this;
}

HeadlessUi& HeadlessUi::AnswerPrintDialog(const std::string& printer, bool landscape)
{
    prints_.push_back(PrintAnswer{false, PrintDialogAnswer{printer, landscape}});
    return *this;
}

HeadlessUi& HeadlessUi::CancelPrintDialog()
{
    prints_.push_back(PrintAnswer{true, PrintDialogAnswer{}});
    return *this;
}

HeadlessUi& HeadlessUi::ExpectDialog(UINT templateId, std::function<void(DialogDriver&)> script)
{
    dialogs_.push_back(DialogScript{templateId, std::move(script)});
    return *this;
}

DialogSession HeadlessUi::Open(CDialog& dialog)
{
    // Recorded as run, but no queued script is consumed: the test drives the session itself.
    dialogsRun_.push_back(dialog.GetTemplateId());
    return DialogSession(dialog);
}

INT_PTR HeadlessUi::Run(CDialog& dialog, std::function<void(DialogDriver&)> script)
{
    // Goes in front of whatever else is queued: it is the dialog run now.
    dialogs_.push_front(DialogScript{dialog.GetTemplateId(), std::move(script)});
    return dialog.DoModal();
}

void HeadlessUi::RunModalLoop(CDialog& dialog)
{
    dialogsRun_.push_back(dialog.GetTemplateId());
    // Dialogs must appear in queued order; an unexpected one is cancelled so that the program can
    // go on.
    if (dialogs_.empty() || dialogs_.front().templateId != dialog.GetTemplateId()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.GetTemplateId() << " \"" << dialog.GetTemplate().caption << "\""
                      << (dialogs_.empty() ? std::string()
                                           : " (expected dialog " + std::to_string(dialogs_.front().templateId) + ")");
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // Removed before the script runs, so dialogs that the script opens match the scripts queued
    // after it.
    DialogScript script = std::move(dialogs_.front());
    dialogs_.pop_front();
    DialogDriver driver(dialog);
    if (script.script)
        script.script(driver);
    // A script must end its dialog; otherwise it is cancelled, so the modal loop does not stay
    // open.
    if (!dialog.IsEnded()) {
        ADD_FAILURE() << "dialog " << dialog.GetTemplateId() << " still open when its script ended";
        dialog.EndDialog(IDCANCEL);
    }
}

int HeadlessUi::ShowMessageBox(const std::string& text, const std::string& caption, UINT type)
{
    // The safest answer stands unless the expected text matches and its answer is one of the box's
    // buttons. The expectation is consumed even on a mismatch, and every box is recorded in
    // shown_, unexpected ones included.
    ShownMessage shown{text, caption, type, SafestAnswer(type)};
    if (boxes_.empty()) {
        ADD_FAILURE() << "unexpected message box (" << ButtonsName(type) << "): \"" << text << "\"";
    } else {
        BoxExpectation expected = std::move(boxes_.front());
        boxes_.pop_front();
        // PressEnter is resolved against the box actually shown, to its default answer.
        if (expected.answer == PressEnter)
            expected.answer = shown.DefaultAnswer();
        if (expected.text != text) {
            ADD_FAILURE() << "message box shows \"" << text << "\" where \"" << expected.text << "\" was expected";
        } else if (!AnswerFits(type, expected.answer)) {
            ADD_FAILURE() << "answer " << expected.answer << " is not a button of the " << ButtonsName(type)
                          << " box \"" << text << "\"";
        } else {
            shown.answer = expected.answer;
        }
        // Runs even when the text did not match.
        if (expected.whileShown)
            expected.whileShown();
    }
    shown_.push_back(shown);
    return shown.answer;
}

bool HeadlessUi::ShowFileDialog(const FileDialogRequest& request, std::string& path)
{
    // The request is recorded before answering; an unexpected dialog and a cancel both return
    // false and leave path unchanged.
    fileRequests_.push_back(request);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected " << (request.open ? "open" : "save") << " file dialog (initial name \""
                      << request.fileName << "\")";
        return false;
    }
    FileAnswer answer = std::move(files_.front());
    files_.pop_front();
    if (answer.cancel)
        return false;
    path = answer.path;
    return true;
}

bool HeadlessUi::ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer)
{
    printRequests_.push_back(request);
    if (prints_.empty()) {
        ADD_FAILURE() << "unexpected print dialog (printer \"" << request.printer << "\")";
        return false;
    }
    PrintAnswer queued = std::move(prints_.front());
    prints_.pop_front();
    if (queued.cancel)
        return false;
    // The chosen printer must be one of those offered; if it is not, this fails and returns false
    // as a cancel would, and the queued answer is used up all the same.
    bool listed = false;
    for (const PrintDialogRequest::Printer& p : request.printers)
        listed = listed || p.name == queued.answer.printer;
    if (!listed) {
        ADD_FAILURE() << "the print dialog does not list printer \"" << queued.answer.printer << "\"";
        return false;
    }
    answer = queued.answer;
    return true;
}

void HeadlessUi::SetWaitCursor(bool on)
{
    // Counts off-to-on changes only, so turning it on twice in a row counts once.
    if (on && !waitCursorOn_)
        ++waitCursorShows_;
    waitCursorOn_ = on;
}

// ---- Around the dialogs ------------------------------------------------------

HeadlessUi& HeadlessUi::QueueEvent(std::function<void()> event)
{
    events_.push_back(std::move(event));
    return *this;
}

std::function<void()> HeadlessUi::TakeEvent(bool)
{
    // Nothing can arrive while the test waits, so a pump that would wait
    // gets nothing instead of hanging.
    if (events_.empty())
        return {};
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    // A queued empty function becomes a no-op, so that it still counts as an event; only an empty
    // queue yields an empty function.
    return event ? event : [] {};
}

bool HeadlessUi::Beep(DWORD frequency, DWORD duration)
{
    sounds_.push_back({Sound::Beep, frequency, duration});
    return true;
}

HeadlessUi& HeadlessUi::SetClipboard(const std::string& text)
{
    clipboardText_ = text;
    clipboardHasText_ = true;
    return *this;
}

HeadlessUi& HeadlessUi::ClearClipboard()
{
    clipboardText_.clear();
    clipboardHasText_ = false;
    return *this;
}

HeadlessUi& HeadlessUi::SetClipboardUnavailable(bool unavailable)
{
    clipboardUnavailable_ = unavailable;
    return *this;
}

HeadlessUi& HeadlessUi::SetClipboardRefusesData(bool refuses)
{
    clipboardRefuses_ = refuses;
    return *this;
}

bool HeadlessUi::OpenClipboard()
{
    // Opening fails when the clipboard is set unavailable or is already open.
    if (clipboardUnavailable_ || clipboardOpen_)
        return false;
    clipboardOpen_ = true;
    return true;
}

bool HeadlessUi::EmptyClipboard()
{
    if (!clipboardOpen_)
        return false;
    ClearClipboard();
    return true;
}

bool HeadlessUi::SetClipboardText(const std::string& text)
{
    // Needs the clipboard open and not refusing data; afterwards it holds text, even an empty
    // string.
    if (!clipboardOpen_ || clipboardRefuses_)
        return false;
    SetClipboard(text);
    return true;
}

bool HeadlessUi::GetClipboardText(std::string& text)
{
    // Fails when the clipboard is closed or holds no text, leaving text unchanged.
    if (!clipboardOpen_ || !clipboardHasText_)
        return false;
    text = clipboardText_;
    return true;
}

HeadlessUi& HeadlessUi::SetListRowsPerPage(int rows)
{
    listRowsPerPage_ = rows;
    return *this;
}

int HeadlessUi::ListRowsPerPage(const WindowState& list)
{
    // A count of 0 or less falls back to the base Backend's answer.
    return listRowsPerPage_ > 0 ? listRowsPerPage_ : Backend::ListRowsPerPage(list);
}
