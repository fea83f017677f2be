#include "platform/fltk/FltkDropDown.h"

#include "platform/fltk/FltkScreen.h"
#include "platform/system/CodePage.h"

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <utility>

namespace fltkui {

namespace {

DropDownPopup* openList = nullptr;

constexpr int frame = 1;      // the list's black frame
constexpr int textMargin = 3; // room left of an entry's text
constexpr int wheelRows = 3;  // rows one notch of the wheel scrolls

Fl_Color SelectionColour()
{
    return fl_rgb_color(51, 120, 215);
}

} // namespace

DropDownPopup* OpenDropDown()
{
    return openList;
}

void CloseOpenDropDown()
{
    if (openList)
        openList->Close();
}

int TypedLetter()
{
    if (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))
        return -1;
    const char* text = Fl::event_text();
    if (!text)
        return -1;
    bool exact = false;
    const std::string typed =
        Utf8ToWindows1252(std::string(text, static_cast<std::size_t>(std::max(Fl::event_length(), 0))), &exact);
    if (!exact || typed.size() != 1)
        return -1;
    const auto c = static_cast<unsigned char>(typed[0]);
    return c >= ' ' && c != 0x7F ? c : -1;
}

// The (width, height) constructor makes a window of its own, whatever group
// is being built.
DropDownPopup::DropDownPopup() : Fl_Double_Window(10, 10)
{
    set_override();
    set_menu_window();
    box(FL_BORDER_BOX);
    color(FL_BACKGROUND2_COLOR);
    scrollbar_ = new Fl_Scrollbar(0, 0, Fl::scrollbar_size(), 10);
    scrollbar_->type(FL_VERTICAL);
    scrollbar_->linesize(1);
    scrollbar_->clear_visible_focus();
    scrollbar_->callback(
        [](Fl_Widget* w, void* list) {
            static_cast<DropDownPopup*>(list)->ScrollTo(static_cast<Fl_Scrollbar*>(w)->value());
        },
        this);
    end();
}

DropDownPopup::~DropDownPopup()
{
    if (open_) {
        ReleaseScrollbar();
        if (Fl::grab() == this)
            Fl::grab(nullptr);
        if (openList == this)
            openList = nullptr;
    }
}

void DropDownPopup::Open(Fl_Widget& control, Fl_Font font, Fl_Fontsize size, std::shared_ptr<const Texts> texts,
                         int current, int listHeight, std::function<void(int)> chosen, std::function<int(char)> typed)
{
    CloseOpenDropDown();
    if (!texts || texts->empty() || !control.window())
        return;
    texts_ = std::move(texts);
    chosen_ = std::move(chosen);
    typed_ = std::move(typed);
    control_ = &control;
    controlFocused_ = Fl::focus() == &control;
    font_ = font;
    size_ = size;
    fl_font(font_, size_);
    rowHeight_ = fl_height() + 3;
    const int count = Count();

    // As many rows as the control asks for and the list has, as far as the
    // work area holds them below the control, or else above it where there
    // is more room.
    const int controlX = control.window()->x_root() + control.x();
    const int controlY = control.window()->y_root() + control.y();
    const ScreenArea area = WorkArea(control.top_window());
    auto rowsIn = [this](int room) { return std::max(0, (room - 2 * frame) / rowHeight_); };
    const int wanted = std::max(1, std::min(count, rowsIn(listHeight)));
    const int below = rowsIn(area.y + area.h - (controlY + control.h()));
    const int above = rowsIn(controlY - area.y);
    const bool up = below < wanted && above > below;
    rows_ = std::max(1, std::min(wanted, up ? above : below));
    const int height = rows_ * rowHeight_ + 2 * frame;
    const int width = std::max(control.w(), 2 * frame + Fl::scrollbar_size() + 2 * textMargin);
    const int x = std::max(area.x, std::min(controlX, area.x + area.w - width));
    const int y = up ? controlY - height : controlY + control.h();
    resize(x, y, width, height);

    const int barW = Fl::scrollbar_size();
    scrollbar_->resize(width - frame - barW, frame, barW, height - 2 * frame);
    if (count > rows_)
        scrollbar_->show();
    else
        scrollbar_->hide();

    // The current entry at the top of the list, as far as the end allows.
    selected_ = current >= 0 && current < count ? current : -1;
    top_ = -1;
    ScrollTo(std::max(selected_, 0));
    open_ = true;
    openList = this;
    show();
    Fl::grab(this);
}

void DropDownPopup::Close()
{
    Finish(-1);
}

void DropDownPopup::Finish(int chosen)
{
    if (!open_)
        return;
    open_ = false;
    ReleaseScrollbar();
    if (Fl::grab() == this)
        Fl::grab(nullptr);
    if (openList == this)
        openList = nullptr;
    hide();
    // Letting go hands FLTK's focus to the window where the X focus is (to
    // none when that is unknown): the control keeps the focus it had.
    if (control_ && controlFocused_ && Fl::focus() != control_)
        Fl::focus(control_);
    control_ = nullptr;
    std::function<void(int)> tell = std::move(chosen_);
    chosen_ = nullptr;
    typed_ = nullptr;
    texts_.reset();
    // Last: what the choice runs may open other windows.
    if (chosen >= 0 && tell)
        tell(chosen);
}

// A press on the scroll bar's arrow repeats on a timer until the release,
// which under the grab reaches the list, not the bar.
void DropDownPopup::ReleaseScrollbar()
{
    if (!scrollbarPushed_)
        return;
    scrollbarPushed_ = false;
    scrollbar_->handle(FL_RELEASE);
}

int DropDownPopup::FirstRowY() const
{
    return frame;
}

int DropDownPopup::ListWidth() const
{
    return w() - 2 * frame - (scrollbar_->visible() ? scrollbar_->w() : 0);
}

int DropDownPopup::EntryAt(int x, int y) const
{
    if (x < frame || x >= frame + ListWidth() || y < frame || y >= frame + rows_ * rowHeight_)
        return -1;
    const int entry = top_ + (y - frame) / rowHeight_;
    return entry < Count() ? entry : -1;
}

void DropDownPopup::MoveTo(int entry)
{
    const int count = Count();
    if (count == 0)
        return;
    entry = std::max(0, std::min(entry, count - 1));
    if (entry < top_)
        ScrollTo(entry);
    else if (entry >= top_ + rows_)
        ScrollTo(entry - rows_ + 1);
    if (entry != selected_) {
        selected_ = entry;
        redraw();
    }
}

void DropDownPopup::ScrollTo(int top)
{
    top = std::max(0, std::min(top, Count() - rows_));
    if (top == top_)
        return;
    top_ = top;
    scrollbar_->value(top_, rows_, 0, Count());
    redraw();
}

int DropDownPopup::handle(int event)
{
    if (!open_)
        return Fl_Double_Window::handle(event);
    // Under the grab every event comes here, in this window's coordinates.
    const int x = Fl::event_x();
    const int y = Fl::event_y();
    const bool inside = x >= 0 && y >= 0 && x < w() && y < h();
    const bool onBar = inside && scrollbar_->visible() && Fl::event_inside(scrollbar_);
    switch (event) {
    case FL_PUSH:
        if (!inside) {
            Close();
            return 1;
        }
        if (onBar) {
            scrollbarPushed_ = scrollbar_->handle(FL_PUSH) != 0;
            return 1;
        }
        if (const int entry = EntryAt(x, y); entry >= 0)
            MoveTo(entry);
        return 1;
    case FL_DRAG:
    case FL_MOVE:
        if (scrollbarPushed_)
            return scrollbar_->handle(FL_DRAG);
        // The selection follows the mouse over the entries.
        if (const int entry = EntryAt(x, y); entry >= 0)
            MoveTo(entry);
        return 1;
    case FL_RELEASE:
        if (scrollbarPushed_) {
            ReleaseScrollbar();
            return 1;
        }
        // The release of the press that opened the list falls on the
        // control, outside; a release on an entry chooses it.
        if (const int entry = EntryAt(x, y); entry >= 0)
            Finish(entry);
        return 1;
    case FL_MOUSEWHEEL: Wheel(); return 1;
    case FL_KEYBOARD: Key(); return 1;
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_ENTER:
    case FL_LEAVE: return 1;
    default: return Fl_Double_Window::handle(event);
    }
}

void DropDownPopup::Wheel()
{
    if (!open_)
        return;
    ScrollTo(top_ + wheelRows * Fl::event_dy());
    // The selection follows the mouse, now over another entry.
    if (const int entry = EntryAt(Fl::event_x_root() - x_root(), Fl::event_y_root() - y_root()); entry >= 0)
        MoveTo(entry);
}

// Keys move the selection, choose or close; the others are the list's too,
// and do nothing.
void DropDownPopup::Key()
{
    const int key = Fl::event_key();
    const bool alt = (Fl::event_state() & FL_ALT) != 0;
    const int page = std::max(1, rows_ - 1);
    switch (key) {
    case FL_Up:
    case FL_Down:
        // Alt with an arrow closes the list as it opened it, taking the
        // selection.
        if (alt) {
            Finish(selected_);
            return;
        }
        MoveTo(selected_ < 0 ? 0 : selected_ + (key == FL_Up ? -1 : 1));
        return;
    case FL_Page_Up: MoveTo(selected_ - page); return;
    case FL_Page_Down: MoveTo(selected_ < 0 ? page : selected_ + page); return;
    case FL_Home: MoveTo(0); return;
    case FL_End: MoveTo(Count() - 1); return;
    case FL_Enter:
    case FL_KP_Enter:
    case FL_F + 4: Finish(selected_); return;
    case FL_Escape: Close(); return;
    default: break;
    }
    if (const int letter = TypedLetter(); letter >= 0 && typed_) {
        // What the letter runs may close the list (a message box opens).
        const std::function<int(char)> typed = typed_;
        const int entry = typed(static_cast<char>(letter));
        if (open_ && entry >= 0)
            MoveTo(entry);
    }
}

void DropDownPopup::draw()
{
    fl_draw_box(FL_BORDER_BOX, 0, 0, w(), h(), FL_BACKGROUND2_COLOR);
    const int listW = ListWidth();
    fl_push_clip(frame, frame, listW, h() - 2 * frame);
    fl_font(font_, size_);
    // '&&' and '@@' are drawn as one character, as in the closed control.
    const char shortcuts = fl_draw_shortcut;
    fl_draw_shortcut = 2;
    const int count = Count();
    for (int row = 0; row < rows_ && top_ + row < count; ++row) {
        const int entry = top_ + row;
        const int rowY = frame + row * rowHeight_;
        Fl_Color text = FL_FOREGROUND_COLOR;
        if (entry == selected_) {
            fl_color(SelectionColour());
            fl_rectf(frame, rowY, listW, rowHeight_);
            text = fl_contrast(FL_FOREGROUND_COLOR, SelectionColour());
        }
        fl_color(text);
        fl_draw((*texts_)[static_cast<std::size_t>(entry)].c_str(), frame + textMargin, rowY, listW - 2 * textMargin,
                rowHeight_, FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP, nullptr, 1);
    }
    fl_draw_shortcut = shortcuts;
    fl_pop_clip();
    if (scrollbar_->visible())
        draw_child(*scrollbar_);
}

} // namespace fltkui
