#include "platform/fltk/FltkBackend.h"

#include "platform/fltk/FltkContext.h"
#include "platform/fltk/FltkDesktop.h"
#include "platform/fltk/FltkDropDown.h"
#include "platform/fltk/FltkFileChooser.h"
#include "platform/fltk/FltkMessageBox.h"
#include "platform/fltk/FltkPrintDialog.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/fltk/FltkWidgets.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/system/CodePage.h"
#include "platform/system/UriList.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <csignal>
#include <signal.h>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fltkui {

Fl_Font font = FL_HELVETICA;
int fontSize = 11;
DialogScale scale;
int syncing = 0;

namespace {

// The dialog font's size in pixels, and the smallest that a dialog too large
// for the screen may be drawn in.
constexpr int normalFontSize = 11;
constexpr int smallestFontSize = 9;

void UseFontSize(int size);
// The scale's character width at the font's size, before the texts of a
// dialog widen it.
double fittedCharWidth = 6.0;

volatile std::sig_atomic_t endRequested = 0;
// SIGTERM writes a byte here so that the event loop, which otherwise sleeps
// until something happens, wakes to see the request.
int wakePipe[2] = {-1, -1};

void OnTerminate(int)
{
    endRequested = 1;
    const int saved = errno;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        (void)!write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

void DrainWakePipe(FL_SOCKET fd, void*)
{
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {}
}

// Controls whose model changed since their widget last showed it.
std::set<WindowState*>& Dirty()
{
    static std::set<WindowState*> dirty;
    return dirty;
}

// The control the user last gave the focus, for the model to hear of.
WindowState* pendingFocus = nullptr;
// Message boxes and file dialogs up: the dialogs' focus waits for them.
int boxesUp = 0;

} // namespace

void UseDialogFont()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    UseFontSize(normalFontSize);
}

void SetOptionsBeforeFirstUse()
{
    static bool set = false;
    if (set)
        return;
    set = true;
    // The window just shown goes to the display first.
    if (fl_display)
        XFlush(fl_display);
    Fl::visible_focus(1);
}

WindowState* StateOf(const Fl_Widget* widget)
{
    return static_cast<WindowState*>(widget->user_data());
}

void FocusGained(Fl_Widget* widget)
{
    if (WindowState* s = StateOf(widget))
        pendingFocus = s;
}

void RefreshToolTip(Fl_Widget* widget)
{
    WindowState* s = StateOf(widget);
    if (!s)
        return;
    std::string text;
    if (s->dialog->UserToolTip(s->id, text) && !text.empty())
        widget->copy_tooltip(LabelText(text).c_str());
    else
        widget->tooltip(nullptr);
}

void MarkDirty(WindowState* state)
{
    if (state)
        Dirty().insert(state);
}

Fl_RGB_Image* ProgramIcon()
{
    // A pack sheet: a blue card with three white lines and a gold seal.
    static std::unique_ptr<Fl_RGB_Image> icon;
    static unsigned char pixels[32 * 32 * 4];
    if (!icon) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                unsigned char* p = pixels + (y * 32 + x) * 4;
                const bool inCard =
                    x >= 3 && x <= 28 && y >= 2 && y <= 29 && !((x == 3 || x == 28) && (y == 2 || y == 29));
                unsigned char r = 0, g = 0, b = 0, a = 0;
                if (inCard) {
                    r = 40;
                    g = 90;
                    b = 170;
                    a = 255;
                    const bool line =
                        x >= 8 && x <= 23 && (y == 9 || y == 10 || y == 15 || y == 16 || y == 21 || y == 22);
                    if (line && !(y >= 21 && x >= 18)) {
                        r = g = b = 255;
                    }
                    const int dx = x - 22, dy = y - 23;
                    if (dx * dx + dy * dy <= 12) {
                        r = 240;
                        g = 190;
                        b = 40;
                    }
                }
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = a;
            }
        }
        icon = std::make_unique<Fl_RGB_Image>(pixels, 32, 32, 4);
    }
    return icon.get();
}

namespace {

// The FLTK window of one dialog. The widgets of its controls are its
// children, in template order (the tab order).
class DialogWindow : public Fl_Double_Window
{
public:
    DialogWindow(CDialog& dialog, int w, int h) : Fl_Double_Window(w, h), dialog_(&dialog)
    {
        callback([](Fl_Widget* w, void*) {
            auto* window = static_cast<DialogWindow*>(w);
            if (!window->dialog_)
                return;
            if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
                window->dialog_->UserKey(CDialog::Key::Escape);
            else
                window->dialog_->UserSysCommand(SC_CLOSE); // the close box
        });
    }

    void Forget() { dialog_ = nullptr; }

    int handle(int event) override
    {
        if (!dialog_ || syncing)
            return Fl_Double_Window::handle(event);
        switch (event) {
        case FL_PUSH:
            if (Fl::event_button() == FL_RIGHT_MOUSE) {
                SystemMenu(Fl::event_x(), Fl::event_y());
                return 1;
            }
            break;
        case FL_KEYBOARD:
            if (Key())
                return 1;
            break;
        case FL_MOUSEWHEEL:
            // FLTK hands the modal window the wheel turned over a list that
            // dropped down from it: the list scrolls.
            if (DropDownPopup* list = OpenDropDown()) {
                list->Wheel();
                return 1;
            }
            break;
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_LEAVE:
            if (!AcceptsFiles())
                break;
            Fl::belowmouse(this);
            return 1;
        case FL_DND_RELEASE:
            if (!AcceptsFiles())
                break;
            dropping_ = true;
            return 1;
        case FL_PASTE:
            if (!dropping_)
                break;
            dropping_ = false;
            dialog_->UserDropFiles(ParseUriList(std::string(Fl::event_text(), Fl::event_length())));
            return 1;
        default: break;
        }
        return Fl_Double_Window::handle(event);
    }

private:
    bool AcceptsFiles() const { return dialog_->Window() && dialog_->Window()->acceptFiles; }

    // Keys the dialog handles itself, after the focused control has had them.
    bool Key()
    {
        const int key = Fl::event_key();
        const int state = Fl::event_state();
        if (key == FL_Tab && !(state & (FL_CTRL | FL_ALT))) {
            dialog_->UserKey((state & FL_SHIFT) ? CDialog::Key::ShiftTab : CDialog::Key::Tab);
            // The next key, which may already be waiting, goes to the
            // control that Tab reached.
            FlushBackend();
            return true;
        }
        if (key == FL_Enter || key == FL_KP_Enter) {
            dialog_->UserKey(CDialog::Key::Enter);
            return true;
        }
        if (key == FL_Escape) {
            dialog_->UserKey(CDialog::Key::Escape);
            return true;
        }
        if (key == FL_Menu || (key == FL_F + 10 && (state & FL_SHIFT)) || (key == ' ' && (state & FL_ALT))) {
            SystemMenu(0, 0);
            return true;
        }
        // The arrows do not move the focus between controls (FLTK's own
        // navigation would bypass the dialog).
        return key == FL_Up || key == FL_Down || key == FL_Left || key == FL_Right;
    }

    // The system menu's commands, on a menu that pops up in the dialog.
    void SystemMenu(int x, int y)
    {
        const WindowState* w = dialog_->Window();
        if (!w || !dialog_->AcceptsInput())
            return;
        std::vector<std::string> texts;
        std::vector<UINT> ids;
        std::vector<bool> dividerAfter;
        for (const MenuItem& item : w->systemMenu) {
            if (item.flags & MF_SEPARATOR) {
                if (!dividerAfter.empty())
                    dividerAfter.back() = true;
                continue;
            }
            // Moving the window is the window manager's business here.
            if ((item.id & 0xFFF0) == SC_MOVE || (item.id & 0xFFF0) == SC_SIZE)
                continue;
            texts.push_back(MenuCommandText(item.text));
            ids.push_back(item.id);
            dividerAfter.push_back(false);
        }
        if (texts.empty())
            return;
        std::vector<Fl_Menu_Item> items(texts.size() + 1, Fl_Menu_Item{});
        for (std::size_t i = 0; i < texts.size(); ++i) {
            items[i].text = texts[i].c_str();
            items[i].labelfont_ = font;
            items[i].labelsize_ = fontSize;
            items[i].user_data_ = reinterpret_cast<void*>(static_cast<fl_intptr_t>(ids[i]));
            if (dividerAfter[i] && i + 1 < texts.size())
                items[i].flags = FL_MENU_DIVIDER;
        }
        const Fl_Menu_Item* chosen = items[0].popup(x, y);
        if (chosen && dialog_)
            dialog_->UserSysCommand(static_cast<UINT>(reinterpret_cast<fl_intptr_t>(chosen->user_data_)));
    }

    CDialog* dialog_;
    bool dropping_ = false;
};

DialogWindow* WindowOf(const CDialog& dialog)
{
    const WindowState* w = dialog.Window();
    return w ? static_cast<DialogWindow*>(w->backendData) : nullptr;
}

Fl_Widget* WidgetOf(const WindowState* control)
{
    return control ? static_cast<Fl_Widget*>(control->backendData) : nullptr;
}

// The scrolled content of a dialog too large for the screen. The dialog's
// keys (Tab, the arrows) are the window's, not FLTK's navigation.
class DialogScroll : public Fl_Scroll
{
public:
    DialogScroll(int x, int y, int w, int h) : Fl_Scroll(x, y, w, h) { box(FL_NO_BOX); }

    int handle(int event) override { return event == FL_KEYBOARD ? 0 : Fl_Scroll::handle(event); }
};

// A window that opens over a dialog takes the mouse from it, as on the
// original platform: a press begun in the dialog (whose focus change opened
// a message box) is cancelled, so that its release, which X still sends to
// the dialog, lands nowhere. The pressed control shows the model again.
void CancelPress()
{
    Fl_Widget* pressed = Fl::pushed();
    if (!pressed || !dynamic_cast<DialogWindow*>(pressed->window()))
        return;
    Fl::pushed(nullptr);
    if (auto* button = dynamic_cast<Fl_Button*>(pressed); button && button->type() != FL_TOGGLE_BUTTON)
        button->value(0);
    for (CDialog* dialog : CDialog::OpenDialogs())
        for (const auto& c : dialog->Controls())
            if (c->backendData == pressed)
                MarkDirty(c.get());
    pressed->redraw();
}

class FltkBackend : public Backend
{
public:
    void FlushNow() { Flush(); }

    void DialogCreated(CDialog& dialog) override
    {
        UseDialogFont();
        WindowState& w = *dialog.Window();
        FitScaleToScreen(dialog);
        // What the smallest scale cannot fit scrolls.
        const ScreenArea room = DialogRoom();
        const int fullW = scale.X(w.rect.cx);
        const int fullH = scale.Y(w.rect.cy);
        const bool scrolls = fullW > room.w || fullH > room.h;
        int windowW = fullW;
        int windowH = fullH;
        if (scrolls) {
            windowW = std::min(room.w, fullW + (fullH > room.h ? Fl::scrollbar_size() : 0));
            windowH = std::min(room.h, fullH + (fullW > room.w ? Fl::scrollbar_size() : 0));
        }
        auto* window = new DialogWindow(dialog, windowW, windowH);
        Fl_Scroll* area = scrolls ? new DialogScroll(0, 0, windowW, windowH) : nullptr;
        window->xclass("Quillmark");
        window->copy_label(TitleForDisplay(w).c_str());
        window->labelfont(font);
        window->labelsize(fontSize);
        window->set_modal();
        w.backendData = window;
        for (const auto& c : dialog.Controls()) {
            const DialogUnits& r = c->rect;
            const int x = scale.X(r.x);
            const int y = scale.Y(r.y);
            Fl_Widget* widget = MakeControlWidget(*c, x, y, scale.X(r.x + r.cx) - x, scale.Y(r.y + r.cy) - y);
            c->backendData = widget;
            MarkDirty(c.get());
        }
        if (area)
            area->end();
        window->end();
    }

    void RunModalLoop(CDialog& dialog) override
    {
        DialogWindow* window = WindowOf(dialog);
        if (!window)
            return;
        CloseOpenDropDown();
        CancelPress();
        Flush();
        Place(*window);
        window->show();
        SetOptionsBeforeFirstUse();
        while (!dialog.IsEnded()) {
            if (Wait()) {
                // The program is asked to end: the dialogs close from the
                // innermost out, as their close boxes would; one that stays
                // open (the user kept it) ends the attempt.
                if (CDialog::ActiveDialog() == &dialog)
                    dialog.UserSysCommand(SC_CLOSE);
                if (!dialog.IsEnded())
                    ending_ = false;
            }
        }
        window->hide();
    }

    void DialogDestroyed(CDialog& dialog) override
    {
        DialogWindow* window = WindowOf(dialog);
        if (!window)
            return;
        auto& dirty = Dirty();
        for (auto it = dirty.begin(); it != dirty.end();)
            it = (*it)->dialog == &dialog ? dirty.erase(it) : std::next(it);
        if (pendingFocus && pendingFocus->dialog == &dialog)
            pendingFocus = nullptr;
        for (const auto& c : dialog.Controls()) {
            if (Fl_Widget* widget = WidgetOf(c.get()))
                widget->user_data(nullptr);
            c->backendData = nullptr;
        }
        window->Forget();
        window->hide();
        dialog.Window()->backendData = nullptr;
        // The dialog's own events are over (its loop has returned), so the
        // window can go at once.
        delete window;
        focusChanged_ = true;
    }

    void WindowChanged(WindowState& window, WindowChange what) override
    {
        if (!window.backendData)
            return;
        if (window.kind == ControlKind::Dialog) {
            if (what == WindowChange::Text)
                static_cast<Fl_Window*>(window.backendData)->copy_label(TitleForDisplay(window).c_str());
            return;
        }
        if (what == WindowChange::Focus) {
            focusChanged_ = true;
            return;
        }
        if (what == WindowChange::Entries && window.kind == ControlKind::ComboBox)
            if (Fl_Widget* widget = WidgetOf(&window))
                DropDownEntriesChanged(*widget);
        MarkDirty(&window);
    }

    int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) override
    {
        CloseOpenDropDown();
        CancelPress();
        Flush();
        ++boxesUp;
        const int answer = RunMessageBox(text, caption, type, [this] { return Wait(); });
        --boxesUp;
        focusChanged_ = true;
        return answer;
    }

    bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override
    {
        CloseOpenDropDown();
        CancelPress();
        Flush();
        ++boxesUp;
        const bool chosen = RunFileChooser(request, path, [this] { return Wait(); });
        --boxesUp;
        focusChanged_ = true;
        return chosen;
    }

    bool ShowPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer) override
    {
        CloseOpenDropDown();
        CancelPress();
        Flush();
        ++boxesUp;
        const bool chosen = RunPrintDialog(request, answer, [this] { return Wait(); });
        --boxesUp;
        focusChanged_ = true;
        return chosen;
    }

    void SetWaitCursor(bool on) override
    {
        for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
            w->cursor(on ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
        SetOptionsBeforeFirstUse();
        Fl::flush();
    }

    // The message queue is FLTK's: a pump handles what is pending, as a
    // turn of the modal loop does.
    bool EventWaiting() override
    {
        Flush();
        return Fl::ready() != 0;
    }
    std::function<void()> TakeEvent(bool wait) override
    {
        return [this, wait] {
            Turn(wait);
            Flush();
        };
    }

    bool Beep(DWORD frequency, DWORD duration) override
    {
        Flush();
        return RingBell(frequency, duration);
    }

    bool OpenClipboard() override { return fl_display != nullptr; }
    bool EmptyClipboard() override { return PutClipboardText(std::string()); }
    bool SetClipboardText(const std::string& text) override { return PutClipboardText(text); }
    bool ClipboardHasText() override { return ClipboardHoldsText(); }
    bool GetClipboardText(std::string& text) override
    {
        return ReadClipboardText(text, [] {
            SetOptionsBeforeFirstUse();
            Fl::wait(0.05);
        });
    }

    int ListTopIndex(const WindowState& list) override
    {
        UseDialogFont();
        return ListTopRow(list);
    }
    int ListRowsPerPage(const WindowState& list) override
    {
        UseDialogFont();
        return ListWholeRows(list);
    }
    void ListScrollTo(WindowState& list, int top) override
    {
        UseDialogFont();
        fltkui::ListScrollTo(list, top);
    }

private:
    // One turn of the event loop, sleeping until an event, a timer or
    // SIGTERM; true while the program is asked to end (from SIGTERM until the
    // dialogs have closed or one stayed open).
    bool Wait()
    {
        Flush();
        if (!TakeEndRequest()) {
            Turn(true);
            Flush();
        }
        return TakeEndRequest();
    }

    // One turn of FLTK's loop, sleeping only when nothing is due and a wait
    // is allowed. Fl::wait() runs the timers that are due before it sleeps,
    // so a timer that ends a loop would leave that loop asleep: what is due
    // runs without sleeping, and the caller looks again.
    static void Turn(bool mayWait)
    {
        SetOptionsBeforeFirstUse();
        if (mayWait && !Fl::ready())
            Fl::wait();
        else
            Fl::check();
    }

    bool TakeEndRequest()
    {
        if (endRequested) {
            endRequested = 0;
            ending_ = true;
            CloseOpenDropDown();
        }
        return ending_;
    }

    // Brings the model's news to the widgets: first the focus the user gave,
    // then every changed control, then the model's focus.
    void Flush()
    {
        if (WindowState* focus = pendingFocus) {
            pendingFocus = nullptr;
            focus->dialog->UserFocus(focus->id);
            focusChanged_ = true;
        }
        while (!Dirty().empty()) {
            std::set<WindowState*> dirty;
            dirty.swap(Dirty());
            for (WindowState* s : dirty)
                if (Fl_Widget* widget = WidgetOf(s))
                    SyncControl(*s, *widget);
        }
        // The handlers of that move may change controls in turn.
        if (boxesUp == 0 && MoveFocusFromUnusableControl())
            return Flush();
        if (focusChanged_ && boxesUp == 0)
            ApplyFocus();
    }

    // A focused control that was disabled or hidden hands the focus on to
    // the next control in tab order, as Tab would; otherwise the keys would
    // reach a control that cannot use them, or FLTK would hand them to
    // another one than the model names.
    bool MoveFocusFromUnusableControl()
    {
        CDialog* dialog = CDialog::ActiveDialog();
        if (!dialog || !WindowOf(*dialog) || !dialog->AcceptsInput())
            return false;
        WindowState* focus = dialog->FocusControl();
        if (!focus || focus->TakesFocus())
            return false;
        focusChanged_ = true;
        return dialog->UserKey(CDialog::Key::Tab);
    }

    // The FLTK focus follows the model's, in the dialog in front.
    void ApplyFocus()
    {
        CDialog* dialog = CDialog::ActiveDialog();
        DialogWindow* window = dialog ? WindowOf(*dialog) : nullptr;
        if (!window || !window->shown())
            return;
        focusChanged_ = false;
        RefreshDefaultButton(*dialog);
        WindowState* control = dialog->FocusControl();
        Fl_Widget* widget = WidgetOf(control);
        if (!widget || Fl::focus() == widget)
            return;
        SetOptionsBeforeFirstUse();
        ++syncing;
        if (widget->take_focus() && control->IsEdit())
            ShowEditSelection(*control, *widget);
        --syncing;
        widget->redraw();
        ScrollIntoView(*widget);
    }

    // A dialog larger than the work area is drawn at a smaller scale, down
    // to the smallest font that still reads well. The scale only ever gets
    // smaller, so that every window of the program is drawn alike.
    static void FitScaleToScreen(const CDialog& dialog)
    {
        const DialogUnits& size = dialog.Window()->rect;
        const ScreenArea room = DialogRoom();
        FitTexts(dialog);
        while (fontSize > smallestFontSize && (scale.X(size.cx) > room.w || scale.Y(size.cy) > room.h)) {
            UseFontSize(fontSize - 1);
            FitTexts(dialog);
        }
    }

    static void FitTexts(const CDialog& dialog)
    {
        scale.charWidth = fontSize < normalFontSize ? CharWidthToFitTexts(dialog, fittedCharWidth) : fittedCharWidth;
    }

    // The work area less the window manager's frame.
    static ScreenArea DialogRoom()
    {
        ScreenArea room = WorkArea();
        const FrameRoom frame = WindowFrame();
        room.w -= frame.left + frame.right;
        room.h -= frame.top + frame.bottom;
        return room;
    }

    // In a dialog that scrolls, the control with the focus is scrolled into
    // sight.
    static void ScrollIntoView(Fl_Widget& widget)
    {
        auto* area = dynamic_cast<DialogScroll*>(widget.parent());
        if (!area)
            return;
        const int viewW = area->w() - (area->scrollbar.visible() ? area->scrollbar.w() : 0);
        const int viewH = area->h() - (area->hscrollbar.visible() ? area->hscrollbar.h() : 0);
        // The widget's place in the scrolled content.
        const int left = widget.x() - area->x() + area->xposition();
        const int top = widget.y() - area->y() + area->yposition();
        int x = area->xposition();
        int y = area->yposition();
        if (left < x)
            x = left;
        else if (left + widget.w() > x + viewW)
            x = std::max(0, left + widget.w() - viewW);
        if (top < y)
            y = top;
        else if (top + widget.h() > y + viewH)
            y = std::max(0, top + widget.h() - viewH);
        if (x != area->xposition() || y != area->yposition())
            area->scroll_to(x, y);
    }

    // A dialog opens centred over the dialog it was opened from, or on the
    // work area.
    static void Place(DialogWindow& window)
    {
        const Fl_Window* over = nullptr;
        for (Fl_Window* w = Fl::first_window(); w && !over; w = Fl::next_window(w))
            if (w != &window && w->shown())
                over = w;
        CentreOver(window, over);
    }

    bool focusChanged_ = false;
    bool ending_ = false;
};

FltkBackend* installed = nullptr;

} // namespace

void FlushBackend()
{
    if (installed)
        installed->FlushNow();
}

namespace {

// FLTK answers the destruction of a window it no longer knows by opening and
// closing the input method, to learn whether an input method server has
// gone. With the local method (no server) that reads the whole Compose table
// again, some milliseconds for every window the program closes. The
// destruction of a window that was the program's own tells nothing of the
// input method, so its event stops here; any other goes on to FLTK.
std::set<Window>& OwnWindowsSeen()
{
    static std::set<Window> windows;
    return windows;
}

int SkipOwnWindowsDestruction(void* event, void*)
{
    const XEvent& e = *static_cast<const XEvent*>(event);
    const Window window = e.xany.window;
    if (e.type == DestroyNotify) {
        if (fl_find(window))
            return 0;
        return OwnWindowsSeen().erase(window) > 0 ? 1 : 0;
    }
    if (fl_find(window))
        OwnWindowsSeen().insert(window);
    return 0;
}

// The dialog font and scale. Dialog units follow DejaVu Sans, whose average
// character at 11 pixels is near the original 8-point font's (its 52 letters
// take 359 pixels, a line 14: fixed here, so that start-up loads only the
// face it draws with). Texts are drawn in the condensed cut of the same face,
// because the program's texts were fitted to a narrower font than DejaVu
// Sans: in the condensed cut every text of the main window fits its control.
//
// At a smaller size the controls shrink as the condensed texts do, so that
// each text keeps the room it had at the normal size.
void UseFontSize(int size)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr double normalWidth = 359.0 / 52.0;
    constexpr int normalHeight = 14;
    Fl::set_font(FL_FREE_FONT, " DejaVu Sans Condensed");
    font = FL_FREE_FONT;
    fl_font(font, normalFontSize);
    const double normalCondensed = fl_width(letters) / 52.0;
    fontSize = size;
    fl_font(font, fontSize);
    fittedCharWidth = scale.charWidth = normalWidth * (fl_width(letters) / 52.0) / normalCondensed;
    scale.charHeight = std::max(fl_height(), normalHeight * fontSize / normalFontSize);
    Fl_Tooltip::font(font);
    Fl_Tooltip::size(fontSize);
    FL_NORMAL_SIZE = fontSize;
}

} // namespace

} // namespace fltkui

void InstallFltkBackend(int argc, char** argv)
{
    // The display comes from DISPLAY; FLTK's own options are not read from
    // the command line, which belongs to the program.
    (void)argc;
    (void)argv;
    using namespace fltkui;
    static FltkBackend backend;
    installed = &backend;
    fl_open_display();
    Fl::add_system_handler(SkipOwnWindowsDestruction, nullptr);
    Fl::scheme("gtk+");
    // The dialogs' background is the system's button face, which drawing
    // code reads with GetSysColor.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    Fl::background(GetRValue(face), GetGValue(face), GetBValue(face));
    Fl_Window::default_icon(ProgramIcon());
    const char* check = std::getenv("QM_FLTK_CHECK_TEXTS");
    checkTexts = check && std::strcmp(check, "1") == 0;
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) == 0)
        Fl::add_fd(wakePipe[0], FL_READ, DrainWakePipe);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    SetBackend(&backend);
}
