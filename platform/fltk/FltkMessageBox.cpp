#include "platform/fltk/FltkMessageBox.h"

#include "platform/fltk/FltkContext.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/framework/MessageBox.h"
#include "platform/fltk/FltkWidgets.h"
#include "platform/system/CodePage.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace fltkui {

namespace {

struct Choice
{
    const char* label;
    int answer;
};

std::vector<Choice> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case 0x2: return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
    case MB_YESNOCANCEL: return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
    case MB_YESNO: return {{"&Yes", IDYES}, {"&No", IDNO}};
    case 0x5: return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
    default: return {{"OK", IDOK}};
    }
}

// What Escape and the close box answer; 0 when the box has no such answer
// (Yes/No and Abort/Retry/Ignore must be answered with a button).
int EscapeAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case 0x5: return IDCANCEL;
    default: return 0;
    }
}

class BoxWindow : public Fl_Double_Window
{
public:
    BoxWindow(int w, int h, int escapeAnswer) : Fl_Double_Window(w, h), escape_(escapeAnswer)
    {
        callback([](Fl_Widget* w, void*) {
            auto* box = static_cast<BoxWindow*>(w);
            if (box->escape_)
                box->Answer(box->escape_);
        });
    }

    // The box goes at once, so that the next key already reaches the window
    // behind it.
    void Answer(int a)
    {
        answer = a;
        hide();
    }

    int handle(int event) override
    {
        if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
            const int key = Fl::event_key();
            if (key == FL_Escape) {
                if (escape_)
                    Answer(escape_);
                return 1;
            }
            if (key == FL_Enter || key == FL_KP_Enter) {
                // The focused button, else the default one.
                Fl_Widget* pressed = defaultButton;
                for (Fl_Widget* b : buttons)
                    if (Fl::focus() == b)
                        pressed = b;
                if (pressed)
                    pressed->do_callback();
                return 1;
            }
        }
        return Fl_Double_Window::handle(event);
    }

    int answer = 0;
    std::vector<Fl_Widget*> buttons;
    Fl_Widget* defaultButton = nullptr;

private:
    int escape_;
};

// The icon: a round sign with the mark of its kind.
class IconSign : public Fl_Box
{
public:
    IconSign(int x, int y, int size, UINT icon) : Fl_Box(x, y, size, size)
    {
        box(FL_NO_BOX);
        switch (icon) {
        case MB_ICONHAND:
            mark_ = "X";
            colour_ = fl_rgb_color(200, 30, 30);
            break;
        case MB_ICONQUESTION:
            mark_ = "?";
            colour_ = fl_rgb_color(40, 90, 180);
            break;
        case MB_ICONASTERISK:
            mark_ = "i";
            colour_ = fl_rgb_color(40, 90, 180);
            break;
        case MB_ICONEXCLAMATION:
            mark_ = "!";
            colour_ = fl_rgb_color(230, 180, 20);
            break;
        default: mark_ = nullptr; break;
        }
    }

    bool Shown() const { return mark_ != nullptr; }

    void draw() override
    {
        if (!mark_)
            return;
        fl_color(colour_);
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(mark_[0] == '!' ? FL_BLACK : FL_WHITE);
        fl_font(FL_HELVETICA_BOLD, h() * 2 / 3);
        fl_draw(mark_, x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
    }

private:
    const char* mark_ = nullptr;
    Fl_Color colour_ = FL_BLACK;
};

// With text checks on, reports a box whose text is not seen whole: beyond
// the work area (with the window manager's frame), or cut by its window.
void CheckBoxFits(const Fl_Window& window, const Fl_Box& message, const ScreenArea& work, const FrameRoom& frame)
{
    fl_font(message.labelfont(), message.labelsize());
    int needW = 0;
    int needH = 0;
    fl_measure(message.label(), needW, needH, 0);
    const bool onWorkArea = window.x() - frame.left >= work.x && window.y() - frame.top >= work.y &&
                            window.x() + window.w() + frame.right <= work.x + work.w &&
                            window.y() + window.h() + frame.bottom <= work.y + work.h;
    const bool inWindow = message.x() + 3 + needW <= window.w() && message.y() + needH <= window.h();
    if (onWorkArea && inWindow)
        return;
    std::fprintf(stderr, "text does not fit: message box %dx%d+%d+%d, text %dx%d, work area %dx%d+%d+%d: \"%s\"\n",
                 window.w(), window.h(), window.x(), window.y(), needW, needH, work.w, work.h, work.x, work.y,
                 message.label());
}

} // namespace

int RunMessageBox(const std::string& text, const std::string& caption, UINT type, const std::function<bool()>& wait)
{
    UseDialogFont();
    const UINT icon = type & MB_ICONMASK;
    const std::vector<Choice> choices = ButtonsOf(type);
    // The title bar's needs first: they are measured in a font of their own.
    const int titleW = WidthForTitle(Windows1252ToUtf8(caption));
    fl_font(font, fontSize);
    const int lineHeight = fl_height();
    const int margin = lineHeight;
    const int iconSize = 32;
    const int textX = margin + (icon ? iconSize + margin : 0);
    const int buttonW = std::max(75, scale.X(50));
    const int buttonH = std::max(lineHeight + 10, scale.Y(14));
    const int gap = lineHeight / 2;
    const int buttonsW = static_cast<int>(choices.size()) * (buttonW + gap) - gap;

    // As wide as its longest line, up to two thirds of the work area, beyond
    // which lines wrap (a long path anywhere), and never wider than the work
    // area less the window manager's frame.
    const ScreenArea work = WorkArea(Fl::first_window());
    const FrameRoom frame = WindowFrame();
    const int room = std::max(1, work.w - frame.left - frame.right);
    const int widest = std::max(1, std::min(std::max(320, work.w * 2 / 3), room - textX - margin));
    const std::string shown = LabelText(WrapText(text, widest, [](const std::string& line) {
        return static_cast<int>(std::ceil(fl_width(Windows1252ToUtf8(line).c_str())));
    }));
    int textW = 0;
    int textH = 0;
    fl_measure(shown.c_str(), textW, textH, 0);

    const int contentH = std::max(textH, icon ? iconSize : 0);
    // At least as wide as its title, as far as the work area allows.
    const int width = std::max({textX + textW + margin, buttonsW + 2 * margin, std::min(titleW, room)});
    const int height = margin + contentH + margin + buttonH + margin;

    auto window = std::make_unique<BoxWindow>(width, height, EscapeAnswer(type));
    window->copy_label(Windows1252ToUtf8(caption).c_str());
    if (icon)
        new IconSign(margin, margin, iconSize, icon);
    // FLTK keeps 3 pixels free at each side of a label.
    auto* message = new Fl_Box(textX - 3, margin + std::max(0, (contentH - textH) / 2), textW + 6, textH);
    message->box(FL_NO_BOX);
    message->labelfont(font);
    message->labelsize(fontSize);
    message->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    message->copy_label(shown.c_str());
    int bx = (width - buttonsW) / 2;
    for (const Choice& c : choices) {
        auto* b = new Fl_Button(bx, height - margin - buttonH, buttonW, buttonH);
        b->copy_label(c.label);
        b->labelfont(font);
        b->labelsize(fontSize);
        b->callback(
            [](Fl_Widget* w, void* answer) {
                static_cast<BoxWindow*>(w->window())->Answer(static_cast<int>(reinterpret_cast<fl_intptr_t>(answer)));
            },
            reinterpret_cast<void*>(static_cast<fl_intptr_t>(c.answer)));
        window->buttons.push_back(b);
        if (c.answer == DefaultAnswer(type) || !window->defaultButton)
            window->defaultButton = b;
        bx += buttonW + gap;
    }
    window->end();
    window->set_modal();
    CentreOver(*window, Fl::first_window());
    if (checkTexts)
        CheckBoxFits(*window, *message, work, frame);
    window->show();
    SetOptionsBeforeFirstUse();
    // The focus starts on the default button, as Enter presses it.
    window->defaultButton->take_focus();

    while (!window->answer) {
        if (wait()) {
            const int escape = EscapeAnswer(type);
            window->Answer(escape ? escape : choices.back().answer);
        }
    }
    const int answer = window->answer;
    window->hide();
    return answer;
}

} // namespace fltkui
