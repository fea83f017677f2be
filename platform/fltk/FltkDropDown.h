#pragma once
// The list that drops down from a drop-down list control: a window of its own
// just below the control (above it where the screen has no room below), as
// many rows high as the control asks and the screen holds, with a scroll bar.
// Only the rows in sight are drawn, straight from the texts the control
// already holds, so that a list of any length opens, scrolls and chooses at
// once. A drop-down list's template gives the list's height: as many rows as
// the template's height below the closed box holds, fewer when the screen or
// the list is shorter.
//
// While it is open the list has the mouse and the keyboard (FLTK's grab): a
// click on an entry or Enter chooses it, a click outside or Escape closes the
// list without a change; the mouse and the arrows, Page Up, Page Down, Home
// and End move the selection, the wheel and the scroll bar scroll. A letter
// is the control's: it selects there at once (by the entries' beginnings),
// and the list shows that entry. The list
// runs inside the dialog's own event loop (it opens and returns), sets no
// timers and so leaves an idle program idle. It closes without a change
// before a message box, a file or print dialog or another dialog opens, and
// when SIGTERM asks the program to end.

#include <FL/Enumerations.H>
#include <FL/Fl_Double_Window.H>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Fl_Scrollbar;

namespace fltkui {

class DropDownPopup : public Fl_Double_Window
{
public:
    // The entries as FLTK draws a label ("&&" for '&', "@@" for '@'), as the
    // closed control draws its entry.
    using Texts = std::vector<std::string>;

    DropDownPopup();
    ~DropDownPopup() override;

    // Opens below control (in its font), which must stay while the list is
    // open, entry `current` selected and in
    // sight (-1: none), at most listHeight pixels high and at least one row.
    // chosen runs with the entry the user chose, after the list has closed.
    // typed runs with a letter typed on the open list (a character of
    // program text) and gives the entry now selected, which the list shows.
    void Open(Fl_Widget& control, Fl_Font font, Fl_Fontsize size, std::shared_ptr<const Texts> texts, int current,
              int listHeight, std::function<void(int)> chosen, std::function<int(char)> typed);
    // Closes without a change.
    void Close();
    bool IsOpen() const { return open_; }

    // What the list shows: rows in pixels from the window's top.
    int RowHeight() const { return rowHeight_; }
    int FirstRowY() const;
    int VisibleRows() const { return rows_; }
    int TopRow() const { return top_; }
    int Selected() const { return selected_; }

    int handle(int event) override;
    // The wheel turned (FLTK gives it to the dialog while the mouse is over
    // the list, which the dialog passes on).
    void Wheel();

protected:
    void draw() override;

private:
    int Count() const { return texts_ ? static_cast<int>(texts_->size()) : 0; }
    int ListWidth() const;
    // The entry under the point (window coordinates), or -1.
    int EntryAt(int x, int y) const;
    void Finish(int chosen);
    void Key();
    void MoveTo(int entry);
    void ScrollTo(int top);
    void ReleaseScrollbar();

    Fl_Scrollbar* scrollbar_ = nullptr;
    Fl_Widget* control_ = nullptr; // the control the list dropped from
    bool controlFocused_ = false;  // it had FLTK's focus when the list opened
    std::shared_ptr<const Texts> texts_;
    std::function<void(int)> chosen_;
    std::function<int(char)> typed_;
    Fl_Font font_ = FL_HELVETICA;
    Fl_Fontsize size_ = 11;
    int rowHeight_ = 1;
    int rows_ = 1;
    int top_ = 0;
    int selected_ = -1;
    bool open_ = false;
    bool scrollbarPushed_ = false; // a press on the scroll bar goes on
};

// The key of the keyboard event being handled as a letter of program text
// (a single character, the blank included, other than a control character,
// typed without Ctrl, Alt or the Meta key), or -1: what a drop-down list
// selects by. (The closed control opens its list at a blank instead.)
int TypedLetter();

// The list open now, or null (at most one is: it holds the grab).
DropDownPopup* OpenDropDown();

// Closes the open list, if any, without a change: before a message box or
// another window opens, and when the program is asked to end.
void CloseOpenDropDown();

} // namespace fltkui
