#pragma once
// The backend: what the framework asks of a window system. The headless
// backend (tests) and the FLTK backend (the real program) implement it; the
// model of dialogs and controls (Window.h, Dialog.h) is the same for both.
//
// The model calls the backend to
//   - build and tear down a dialog's window (DialogCreated, DialogDestroyed),
//   - run a modal loop until the dialog has ended (RunModalLoop),
//   - follow every change of a window (WindowChanged),
//   - show message boxes, file and print dialogs, and the wait cursor.
// Events go the other way: the backend turns each user action into one of the
// dialog's entry points (CDialog::UserClick, UserSetText, ...), which update
// the model and route the notification through the dialog's message map.

#include "platform/framework/Window.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CDialog;
struct PrintDialogRequest;
struct PrintDialogAnswer;

struct FileDialogRequest
{
    bool open = true;             // open or save dialog
    std::string defaultExtension; // without the dot, e.g. "csv"
    std::string fileName;         // initial file name or path, as the file system spells it
    DWORD flags = 0;              // OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY...
    // The filter as pairs of (description, patterns), e.g.
    // ("Pack template file (*.csv)", "*.csv"); patterns are ';'-separated.
    std::vector<std::pair<std::string, std::string>> filters;
    CWnd* parent = nullptr;
};

class Backend
{
public:
    virtual ~Backend() = default;

    // The dialog's window and controls exist; OnInitDialog has not run yet.
    virtual void DialogCreated(CDialog& dialog) { (void)dialog; }
    // Returns once dialog.IsEnded(). Not called when the dialog ended during
    // its initialisation.
    virtual void RunModalLoop(CDialog& dialog) = 0;
    // The dialog's window goes; its WindowStates are destroyed right after.
    virtual void DialogDestroyed(CDialog& dialog) { (void)dialog; }
    // Also called for changes that a user action made (the text typed into
    // an edit), so a widget may already show what the model now holds.
    virtual void WindowChanged(WindowState& window, WindowChange what)
    {
        (void)window;
        (void)what;
    }

    // text and caption are program text (Windows-1252); type holds the
    // buttons and the icon (MB_YESNO | MB_ICONQUESTION). Returns IDOK, IDYES...
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) = 0;
    // Returns false on cancel; otherwise sets path to the chosen file as the
    // file system spells it (its bytes). The framework adds the default
    // extension and asks about overwriting; the path is never converted.
    virtual bool ShowFileDialog(const FileDialogRequest& request, std::string& path) = 0;
    // Returns false on cancel; otherwise the printer chosen (one of the
    // request's) and the orientation.
    virtual bool ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer);
    virtual void SetWaitCursor(bool on) { (void)on; }

    // The message queue (MessageQueue.h): whether an event waits, and the
    // next event as a call that handles it, waiting for one when wait is
    // set; an empty call when none is there (or can come).
    virtual bool EventWaiting() { return false; }
    virtual std::function<void()> TakeEvent(bool wait)
    {
        (void)wait;
        return {};
    }

    // Sounds the bell at that pitch (Hz) for that long (ms); returns once
    // the sound has had its time. False when there is no bell.
    virtual bool Beep(DWORD frequency, DWORD duration)
    {
        (void)frequency;
        (void)duration;
        return false;
    }

    // The clipboard's plain text (Clipboard.h), program text inside. Open
    // gives the program the clipboard until Close; the others but
    // ClipboardHasText are called only while it is open. SetClipboardText replaces what the clipboard
    // holds; false when it does not take the text.
    virtual bool OpenClipboard() { return false; }
    virtual void CloseClipboard() {}
    virtual bool EmptyClipboard() { return false; }
    virtual bool SetClipboardText(const std::string& text)
    {
        (void)text;
        return false;
    }
    virtual bool ClipboardHasText() { return false; }
    virtual bool GetClipboardText(std::string& text)
    {
        (void)text;
        return false;
    }

    // A list view's scrolling: its first row shown, how many whole rows it
    // shows, and scrolling so that row top comes first. By default the rows
    // are those of the original font: 10 dialog units each, under a header
    // of 12.
    virtual int ListTopIndex(const WindowState& list) { return list.topIndex; }
    virtual int ListRowsPerPage(const WindowState& list) { return std::max(1, (list.rect.cy - 12) / 10); }
    virtual void ListScrollTo(WindowState& list, int top) { list.topIndex = top; }
};

// The backend in use. Without one installed a fallback answers every box
// with its safest button (OK, No, Cancel), cancels file dialogs and ends
// modal dialogs with IDCANCEL, and says so on stderr.
Backend& GetBackend();
// Installs backend (null: the fallback); returns the one it replaces.
Backend* SetBackend(Backend* backend);
