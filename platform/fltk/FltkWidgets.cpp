#include "platform/fltk/FltkWidgets.h"

#include "platform/fltk/FltkContext.h"
#include "platform/fltk/FltkDesktop.h"
#include "platform/fltk/FltkDropDown.h"
#include "platform/framework/Dialog.h"
#include "platform/system/Clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Table_Row.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fltkui {

bool checkTexts = false;

namespace {

// What every control's widget does on top of its FLTK class: it tells the
// model when the user gives it the focus, and asks for its tooltip when the
// mouse comes.
template <class Base>
class Control : public Base
{
public:
    Control(int x, int y, int w, int h) : Base(x, y, w, h) {}

    int handle(int event) override
    {
        if (event == FL_ENTER)
            RefreshToolTip(this);
        const int used = Base::handle(event);
        if (event == FL_FOCUS && used && !syncing)
            FocusGained(this);
        return used;
    }

protected:
    // Mnemonics ('&') work in the labels of every control, as they do on the
    // original platform.
    void ShortcutLabel() { this->set_flag(Fl_Widget::SHORTCUT_LABEL); }
};

void Deliver(Fl_Widget* widget, bool (*action)(CDialog&, WindowState&, Fl_Widget&))
{
    WindowState* state = StateOf(widget);
    if (!state || syncing)
        return;
    action(*state->dialog, *state, *widget);
    // Whatever the handlers did, the widget shows the model afterwards (a
    // click on a disabled control, a text cut to the limit).
    if (StateOf(widget))
        MarkDirty(state);
}

// A push button; the one that Enter would press has a dark frame.
class PushButton : public Control<Fl_Button>
{
public:
    PushButton(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        ShortcutLabel();
        callback([](Fl_Widget* w, void*) {
            Deliver(w, [](CDialog& d, WindowState& s, Fl_Widget&) { return d.UserClick(s.id); });
        });
    }

    void draw() override
    {
        // The rounded box leaves its corners unpainted: the frame below, once
        // drawn, would stay there in them.
        fl_rectf(x(), y(), w(), h(), parent() ? parent()->color() : FL_BACKGROUND_COLOR);
        Fl_Button::draw();
        const WindowState* s = StateOf(this);
        if (!s || !active_r())
            return;
        const WindowState* focus = s->dialog->FocusControl();
        const bool enterPresses =
            (focus && focus->IsPushButton()) ? focus == s : static_cast<UINT>(s->id) == s->dialog->GetDefID();
        if (enterPresses) {
            fl_color(FL_FOREGROUND_COLOR);
            fl_rect(x(), y(), w(), h());
        }
    }
};

class CheckBox : public Control<Fl_Check_Button>
{
public:
    CheckBox(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        ShortcutLabel();
        callback([](Fl_Widget* w, void*) {
            Deliver(w, [](CDialog& d, WindowState& s, Fl_Widget&) { return d.UserClick(s.id); });
        });
    }
};

// Static text: wraps at word ends, as the original's static controls do.
class StaticText : public Control<Fl_Box>
{
public:
    StaticText(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        ShortcutLabel();
        box(FL_FLAT_BOX);
    }

    // The whole width holds the text (FLTK would keep 3 pixels free at
    // each side).
    void draw() override
    {
        draw_box();
        draw_label(x(), y(), w(), h(), align());
    }
};

// A frame with its caption in the top line; the controls inside it are its
// siblings, so it draws only the frame and the caption.
class GroupBox : public Control<Fl_Box>
{
public:
    GroupBox(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        ShortcutLabel();
        box(FL_NO_BOX);
    }

    void draw() override
    {
        fl_font(labelfont(), labelsize());
        const int top = y() + fl_height() / 2;
        fl_draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), FL_BACKGROUND_COLOR);
        if (!label() || !*label())
            return;
        int lw = 0;
        int lh = 0;
        measure_label(lw, lh);
        const int lx = x() + fl_height() / 2;
        fl_color(FL_BACKGROUND_COLOR);
        fl_rectf(lx, y(), std::min(lw + 4, w() - (lx - x())), fl_height());
        draw_label(lx + 2, y(), lw, fl_height(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    }
};

class IconBox : public Control<Fl_Box>
{
public:
    IconBox(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        box(FL_FLAT_BOX);
        image(ProgramIcon());
        align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    }
};

// How many of the program's selections (WindowState::selectionSets) an
// edit has shown.
struct ShownSelections
{
    unsigned count = 0;
};

// An edit: every change of its text goes to the model at once.
template <class Base>
class EditBase : public Control<Base>, public ShownSelections
{
public:
    EditBase(int x, int y, int w, int h) : Control<Base>(x, y, w, h)
    {
        this->when(FL_WHEN_CHANGED);
        this->callback([](Fl_Widget* w, void*) {
            Deliver(w, [](CDialog& d, WindowState& s, Fl_Widget& widget) {
                const bool multiLine = (s.style & ES_MULTILINE) != 0;
                return d.UserSetText(s.id, EditProgramText(static_cast<Fl_Input_&>(widget).value(), multiLine));
            });
        });
    }

    int handle(int event) override
    {
        // Enter starts a new line only in an edit that wants it; elsewhere it
        // is the dialog's (the default button).
        const WindowState* s = StateOf(this);
        if (event == FL_KEYBOARD && s && !(s->style & ES_WANTRETURN) &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
            return 0;
        return Control<Base>::handle(event);
    }
};
using Edit = EditBase<Fl_Input>;
using MultiLineEdit = EditBase<Fl_Multiline_Input>;

// A drop-down list; its entries are shown exactly (no menu syntax). FLTK's
// own menu would be one window of every entry, far taller than the screen
// for a long list: the list drops down in a window of ours that shows a few
// rows and scrolls (DropDownPopup), for short lists alike, so that every list
// looks and behaves the same.
class DropDownList : public Control<Fl_Choice>
{
public:
    // listHeight: the pixels the list that drops down may take.
    DropDownList(int x, int y, int w, int h, int listHeight) : Control(x, y, w, h), listHeight_(listHeight)
    {
        down_box(FL_BORDER_BOX);
        callback([](Fl_Widget* w, void*) {
            Deliver(w, [](CDialog& d, WindowState& s, Fl_Widget& widget) {
                return d.UserSelect(s.id, static_cast<Fl_Choice&>(widget).value());
            });
        });
    }

    int handle(int event) override
    {
        WindowState* s = StateOf(this);
        switch (event) {
        case FL_PUSH:
            if (s && !syncing && Fl::event_button() == FL_LEFT_MOUSE)
                OpenList(true);
            return 1;
        case FL_KEYBOARD: {
            if (!s || syncing)
                break;
            const int key = Fl::event_key();
            const int state = Fl::event_state();
            const bool alt = (state & FL_ALT) != 0;
            if ((key == ' ' && !(state & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) || key == FL_F + 4 ||
                (alt && (key == FL_Up || key == FL_Down))) {
                OpenList(false);
                return 1;
            }
            // A letter selects by the beginning of an entry's text.
            if (const int letter = TypedLetter(); letter >= 0) {
                TypeLetter(static_cast<char>(letter));
                return 1;
            }
            // The arrow keys step through the entries, as on the original
            // platform.
            if (key == FL_Up || key == FL_Down) {
                const int last = static_cast<int>(s->entries.size()) - 1;
                const int next = key == FL_Up ? std::max(0, s->curSel - 1) : std::min(last, s->curSel + 1);
                if (last >= 0 && next != s->curSel) {
                    s->dialog->UserSelect(s->id, next);
                    if (StateOf(this))
                        MarkDirty(s);
                }
                return 1;
            }
            break;
        }
        // No entry has a shortcut, and the control has no label: FLTK would
        // look through every entry at each key that nothing else took.
        case FL_SHORTCUT: return 0;
        case FL_FOCUS:
        case FL_UNFOCUS:
            // FLTK's list refuses every event while it has no entries; this
            // one takes the focus all the same, as the model gives it, so
            // that the keys reach the control that shows the focus.
            if (Control::handle(event))
                return 1;
            redraw();
            if (event == FL_FOCUS && !syncing)
                FocusGained(this);
            return 1;
        default: break;
        }
        return Control::handle(event);
    }

    // The menu is made again only when the control's entries or the font
    // changed since it was made.
    void SetEntries(const EntryList& entries)
    {
        if (shown_ && !entriesChanged_ && shown_->font == textfont() && shown_->size == textsize())
            return;
        entriesChanged_ = false;
        auto made = std::make_shared<Menu>();
        made->font = textfont();
        made->size = textsize();
        made->texts.reserve(entries.size());
        for (const ListEntry& e : entries)
            made->texts.push_back(EntryText(e.text));
        made->items.assign(made->texts.size() + 1, Fl_Menu_Item{});
        for (std::size_t i = 0; i < made->texts.size(); ++i) {
            made->items[i].text = made->texts[i].c_str();
            made->items[i].labelfont_ = made->font;
            made->items[i].labelsize_ = made->size;
        }
        // An open list shows the entries it opened with.
        CloseList();
        shown_ = std::move(made);
        this->menu(shown_->items.data());
    }

    void EntriesChanged() { entriesChanged_ = true; }

    // With no entry selected the closed box shows the text the program gave
    // the control, drawn as an entry would be. FLTK rings the focus round the
    // chosen entry's text only: a list with neither gets the same ring round
    // its empty text.
    void draw() override
    {
        const WindowState* s = StateOf(this);
        if (!mvalue() && s && !s->text.empty()) {
            const std::string shown = EntryText(s->text);
            Fl_Menu_Item item{};
            item.text = shown.c_str();
            item.labelfont_ = textfont();
            item.labelsize_ = textsize();
            item.labelcolor_ = textcolor();
            // The menu's own setter, which asks for no redraw.
            Fl_Menu_::value(&item);
            Fl_Choice::draw();
            Fl_Menu_::value(static_cast<const Fl_Menu_Item*>(nullptr));
            return;
        }
        Fl_Choice::draw();
        if (mvalue() || Fl::focus() != this)
            return;
        const Fl_Boxtype frame = Fl::scheme() ? FL_UP_BOX : FL_DOWN_BOX;
        const int dx = Fl::box_dx(frame);
        const int dy = Fl::box_dy(frame);
        const int textH = h() - 2 * dy;
        const int arrowW = (Fl::is_scheme("gtk+") ? 20 : std::min(textH, 20)) + 2 * dx;
        const int textX = x() + dx;
        const int textY = y() + dy + 1;
        fl_push_clip(textX, textY, w() - arrowW, textH - 2);
        draw_focus(box(), textX, textY, w() - arrowW, textH - 2);
        fl_pop_clip();
    }

    void Select(int index)
    {
        // The item itself: choosing by number would count the menu's items.
        if (!shown_ || index < 0 || index >= static_cast<int>(shown_->texts.size()))
            value(static_cast<const Fl_Menu_Item*>(nullptr));
        else
            value(&shown_->items[static_cast<std::size_t>(index)]);
    }

    void CloseList()
    {
        if (popup_)
            popup_->Close();
    }

private:
    struct Menu
    {
        Fl_Font font = 0;
        Fl_Fontsize size = 0;
        std::vector<std::string> texts;
        std::vector<Fl_Menu_Item> items; // ends with an empty item
    };

    void OpenList(bool byMouse)
    {
        if (byMouse) {
            // A click gives the control the focus, and the dialog hears of
            // it before the list opens: what that runs (the check of the
            // field that loses the focus, with its message) comes first, and
            // may keep the focus where it was.
            take_focus();
            FlushBackend();
        }
        const WindowState* s = StateOf(this);
        if (!s || !s->enabled || !visible_r() || s->dialog->FocusControl() != s)
            return;
        if (!shown_ || shown_->texts.empty())
            return;
        if (!popup_) {
            Fl_Group* building = Fl_Group::current();
            popup_ = std::make_unique<DropDownPopup>();
            Fl_Group::current(building);
        }
        // The texts stay while the list is open, whatever the entries do.
        std::shared_ptr<const DropDownPopup::Texts> texts(shown_, &shown_->texts);
        popup_->Open(
            *this, textfont(), textsize(), std::move(texts), s->curSel, listHeight_,
            [this](int entry) {
                Select(entry);
                do_callback();
            },
            [this](char letter) {
                TypeLetter(letter);
                const WindowState* now = StateOf(this);
                return now ? now->curSel : -1;
            });
    }

    // The letter goes to the model, which selects (and tells the dialog) as
    // the arrow keys do; the widget then shows the model.
    void TypeLetter(char letter)
    {
        WindowState* s = StateOf(this);
        if (!s)
            return;
        s->dialog->UserTypeLetter(s->id, letter, TickMilliseconds());
        if (StateOf(this))
            MarkDirty(s);
    }

    std::shared_ptr<Menu> shown_; // the menu shown
    bool entriesChanged_ = true;  // since shown_ was made
    std::unique_ptr<DropDownPopup> popup_;
    int listHeight_;
};

class ListBox : public Control<Fl_Hold_Browser>
{
public:
    ListBox(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        format_char(0);
        column_char(0);
        callback([](Fl_Widget* w, void*) {
            Deliver(w, [](CDialog& d, WindowState& s, Fl_Widget& widget) {
                return d.UserSelect(s.id, static_cast<Fl_Hold_Browser&>(widget).value() - 1);
            });
        });
    }

    int handle(int event) override
    {
        if (event == FL_FOCUS || event == FL_UNFOCUS)
            redraw();
        return Control::handle(event);
    }

    // FLTK shows no focus in a list of single selection: a ring round the
    // rows shows it, with or without entries.
    void draw() override
    {
        Fl_Hold_Browser::draw();
        if (Fl::focus() != this)
            return;
        int rowsX = 0, rowsY = 0, rowsW = 0, rowsH = 0;
        bbox(rowsX, rowsY, rowsW, rowsH);
        draw_focus(FL_NO_BOX, rowsX, rowsY, rowsW, rowsH);
    }

protected:
    // The box scrolls sideways as far as the program's extent asks.
    int full_width() const override
    {
        const WindowState* s = StateOf(this);
        return std::max(Fl_Hold_Browser::full_width(), s ? s->horizontalExtent : 0);
    }
};

// A report-style list view. It draws the model's columns and rows directly,
// so only the counts and widths are copied into it.
class ListView : public Control<Fl_Table_Row>
{
public:
    ListView(int x, int y, int w, int h) : Control(x, y, w, h)
    {
        type(SELECT_NONE);
        col_header(1);
        row_header(0);
        // The columns are resized by dragging the edges in the header.
        col_resize(1);
        col_resize_min(4);
        row_resize(0);
        box(FL_DOWN_FRAME);
        color(FL_BACKGROUND2_COLOR);
        end();
    }

    void Sync(const WindowState& s)
    {
        fl_font(font, fontSize);
        const int rowHeight = fl_height() + 3;
        col_header_height(rowHeight + 2);
        if (cols() != static_cast<int>(s.columns.size())) {
            cols(static_cast<int>(s.columns.size()));
            shownWidths_.clear();
        }
        // A width the user dragged stays until the program sets another.
        shownWidths_.resize(s.columns.size(), -1);
        for (std::size_t c = 0; c < s.columns.size(); ++c) {
            if (shownWidths_[c] == s.columns[c].width)
                continue;
            shownWidths_[c] = s.columns[c].width;
            col_width(static_cast<int>(c), std::max(0, scale_.ListPixels(s.columns[c].width)));
        }
        // Rows that FLTK adds get its own height; every row has the font's.
        if (rows() != static_cast<int>(s.rows.size()))
            rows(static_cast<int>(s.rows.size()));
        row_height_all(rowHeight);
        redraw();
    }

    int handle(int event) override
    {
        WindowState* s = StateOf(this);
        if (s && !syncing && event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE) {
            int row = -1;
            int col = -1;
            ResizeFlag flag = RESIZE_NONE;
            const TableContext where = cursor2rowcol(row, col, flag);
            if (where == CONTEXT_CELL || where == CONTEXT_TABLE) {
                if (where != CONTEXT_CELL)
                    row = -1;
                const bool twice = Fl::event_clicks() != 0;
                take_focus();
                const int id = s->id;
                CDialog* dialog = s->dialog;
                if (twice && row >= 0)
                    dialog->UserDoubleClickItem(id, row);
                else
                    dialog->UserClickItem(id, row);
                if (StateOf(this))
                    MarkDirty(s);
                return 1;
            }
        }
        if (s && !syncing && event == FL_KEYBOARD && (Fl::event_key() == FL_Up || Fl::event_key() == FL_Down)) {
            // The keyboard moves the selection as a click on the next row would.
            int current = -1;
            for (std::size_t i = 0; i < s->rows.size(); ++i)
                if (s->rows[i].state & LVIS_SELECTED)
                    current = static_cast<int>(i);
            const int last = static_cast<int>(s->rows.size()) - 1;
            int next = Fl::event_key() == FL_Up ? std::max(0, current - 1) : std::min(last, current + 1);
            if (last >= 0 && next != current) {
                s->dialog->UserClickItem(s->id, next);
                if (StateOf(this)) {
                    MarkDirty(s);
                    ShowRow(next);
                }
            }
            return 1;
        }
        // The selection's colour tells whether the list has the focus.
        if (event == FL_FOCUS || event == FL_UNFOCUS)
            redraw();
        const int used = Control::handle(event);
        if (s && !syncing && (event == FL_DRAG || event == FL_RELEASE))
            TakeDraggedWidths(*s);
        return used;
    }

protected:
    // The focus shows as a ring round the rows, with or without rows and a
    // selected one (whose colour alone would not show it).
    void draw() override
    {
        Fl_Table_Row::draw();
        if (Fl::focus() != this)
            return;
        fl_push_clip(tix, tiy, tiw, tih);
        draw_focus(FL_NO_BOX, tix, tiy, tiw, tih);
        fl_pop_clip();
    }

    void ShowRow(int row)
    {
        if (row < toprow || row > botrow)
            row_position(row);
    }

    void draw_cell(TableContext context, int r, int c, int x, int y, int w, int h) override
    {
        const WindowState* s = StateOf(this);
        switch (context) {
        case CONTEXT_STARTPAGE: fl_font(font, fontSize); return;
        case CONTEXT_COL_HEADER: {
            if (!s || c >= static_cast<int>(s->columns.size()))
                return;
            fl_push_clip(x, y, w, h);
            fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, FL_BACKGROUND_COLOR);
            fl_color(FL_FOREGROUND_COLOR);
            const ListColumn& column = s->columns[static_cast<std::size_t>(c)];
            int textX = x + 4;
            int textW = w - 8;
            DrawHeaderImage(*s, column, y, h, textX, textW);
            fl_draw(Windows1252ToUtf8Cell(column.heading).c_str(), textX, y, textW, h, Alignment(column.format),
                    nullptr, 0);
            fl_pop_clip();
            return;
        }
        case CONTEXT_CELL: {
            if (!s || r >= static_cast<int>(s->rows.size()))
                return;
            const ListRow& row = s->rows[static_cast<std::size_t>(r)];
            const bool selected = (row.state & LVIS_SELECTED) != 0;
            const bool fullRow = (s->extendedStyle & LVS_EX_FULLROWSELECT) != 0;
            const bool marked = selected && (fullRow || c == 0);
            const bool focused = Fl::focus() == this;
            // The selection is blue while the list has the focus, grey when not.
            const Fl_Color back = !marked   ? FL_BACKGROUND2_COLOR
                                  : focused ? fl_rgb_color(51, 120, 215)
                                            : fl_rgb_color(212, 212, 212);
            fl_push_clip(x, y, w, h);
            fl_color(back);
            fl_rectf(x, y, w, h);
            if (c < static_cast<int>(row.cells.size()) && c < static_cast<int>(s->columns.size())) {
                fl_color(marked ? fl_contrast(FL_FOREGROUND_COLOR, back) : FL_FOREGROUND_COLOR);
                fl_draw(Windows1252ToUtf8Cell(row.cells[static_cast<std::size_t>(c)]).c_str(), x + 4, y, w - 8, h,
                        Alignment(s->columns[static_cast<std::size_t>(c)].format), nullptr, 0);
            }
            if (s->extendedStyle & LVS_EX_GRIDLINES) {
                fl_color(FL_LIGHT1);
                fl_line(x, y + h - 1, x + w - 1, y + h - 1, x + w - 1, y);
            }
            fl_pop_clip();
            return;
        }
        default: return;
        }
    }

private:
    // The model hears of the widths the user gave the columns.
    void TakeDraggedWidths(WindowState& s)
    {
        for (std::size_t c = 0; c < s.columns.size() && c < shownWidths_.size(); ++c) {
            const int pixels = col_width(static_cast<int>(c));
            if (scale_.ListPixels(s.columns[c].width) == pixels)
                continue;
            s.columns[c].width = scale_.OriginalListPixels(pixels);
            shownWidths_[c] = s.columns[c].width;
        }
    }

    std::vector<int> shownWidths_;    // the model's widths last written into the columns
    const DialogScale scale_ = scale; // the scale of the list's dialog

    static std::string Windows1252ToUtf8Cell(const std::string& text) { return EditDisplayText(text, false); }

    static Fl_Align Alignment(int format)
    {
        const int a = format & 0x3;
        if (a == LVCFMT_RIGHT)
            return FL_ALIGN_RIGHT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP;
        if (a == LVCFMT_CENTER)
            return FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP;
        return FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP;
    }
};

void SetFonts(Fl_Widget& w)
{
    w.labelfont(font);
    w.labelsize(fontSize);
}

Fl_Align StaticAlignment(DWORD style)
{
    Fl_Align a = FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP;
    switch (style & 0x3) {
    case SS_CENTER: return a;
    case SS_RIGHT: return a | FL_ALIGN_RIGHT;
    default: return a | FL_ALIGN_LEFT;
    }
}

void SetLabel(Fl_Widget& w, const std::string& text)
{
    const std::string label = LabelText(text);
    if (w.label() && label == w.label())
        return;
    w.copy_label(label.c_str());
}

} // namespace

Fl_Widget* MakeControlWidget(WindowState& control, int x, int y, int w, int h)
{
    Fl_Widget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: widget = new PushButton(x, y, w, h); break;
    case ControlKind::CheckBox: widget = new CheckBox(x, y, w, h); break;
    case ControlKind::GroupBox: widget = new GroupBox(x, y, w, h); break;
    case ControlKind::Static: {
        auto* s = new StaticText(x, y, w, h);
        s->align(StaticAlignment(control.style));
        widget = s;
        break;
    }
    case ControlKind::Icon: widget = new IconBox(x, y, w, h); break;
    case ControlKind::Edit: {
        Fl_Input* edit = nullptr;
        if (control.style & ES_MULTILINE)
            edit = new MultiLineEdit(x, y, w, h);
        else
            edit = new Edit(x, y, w, h);
        edit->textfont(font);
        edit->textsize(fontSize);
        widget = edit;
        break;
    }
    case ControlKind::ComboBox: {
        // The closed box is as high as the font needs; the template's height
        // includes the list that drops down.
        fl_font(font, fontSize);
        const int closed = std::min(h, fl_height() + 8);
        auto* c = new DropDownList(x, y, w, closed, h - closed);
        c->textfont(font);
        c->textsize(fontSize);
        widget = c;
        break;
    }
    case ControlKind::ListBox: {
        auto* b = new ListBox(x, y, w, h);
        b->textfont(font);
        b->textsize(fontSize);
        widget = b;
        break;
    }
    case ControlKind::ListView: widget = new ListView(x, y, w, h); break;
    case ControlKind::Dialog:
    case ControlKind::FrameWindow: return nullptr;
    }
    SetFonts(*widget);
    widget->user_data(&control);
    return widget;
}

void ShowEditSelection(const WindowState& s, Fl_Widget& w)
{
    // The model counts program text bytes, the widget UTF-8 bytes.
    const bool multiLine = (s.style & ES_MULTILINE) != 0;
    auto offset = [&](int n) {
        const std::size_t bytes = std::min(static_cast<std::size_t>(std::max(n, 0)), s.text.size());
        return static_cast<int>(EditDisplayText(s.text.substr(0, bytes), multiLine).size());
    };
    auto& edit = static_cast<Fl_Input_&>(w);
    edit.position(std::min(offset(s.selEnd), edit.size()), std::min(offset(s.selStart), edit.size()));
}

void SyncControl(WindowState& s, Fl_Widget& w)
{
    ++syncing;
    if (s.visible != (w.visible() != 0)) {
        if (s.visible)
            w.show();
        else
            w.hide();
    }
    if (s.enabled != (w.active() != 0)) {
        if (s.enabled)
            w.activate();
        else
            w.deactivate();
    }
    switch (s.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::GroupBox:
    case ControlKind::Static: SetLabel(w, s.text); break;
    case ControlKind::CheckBox:
        SetLabel(w, s.text);
        static_cast<Fl_Button&>(w).value(s.check == BST_CHECKED ? 1 : 0);
        break;
    case ControlKind::Icon: break;
    case ControlKind::Edit: {
        auto& edit = static_cast<Fl_Input&>(w);
        const std::string shown = EditDisplayText(s.text, (s.style & ES_MULTILINE) != 0);
        if (shown != edit.value()) {
            const int caret = edit.position();
            edit.value(shown.c_str());
            edit.position(std::min(caret, edit.size()));
        }
        const bool readOnly = s.IsReadOnly();
        if (readOnly != (edit.readonly() != 0))
            edit.readonly(readOnly ? 1 : 0);
        edit.color(readOnly ? FL_BACKGROUND_COLOR : FL_BACKGROUND2_COLOR);
        // A limit counts bytes of program text; FLTK counts UTF-8 bytes, so
        // the model's limit is the one that holds and FLTK gets room for it.
        edit.maximum_size(s.limitText > 0 ? s.limitText * 3 : 32767);
        // A selection the program made shows in the widget (the caret the
        // user moves is the widget's own).
        if (auto* shown = dynamic_cast<ShownSelections*>(&w); shown && shown->count != s.selectionSets) {
            shown->count = s.selectionSets;
            ShowEditSelection(s, w);
        }
        break;
    }
    case ControlKind::ComboBox: {
        auto& list = static_cast<DropDownList&>(w);
        list.SetEntries(s.entries);
        list.Select(s.curSel);
        if (!s.enabled || !s.visible)
            list.CloseList();
        break;
    }
    case ControlKind::ListBox: {
        auto& list = static_cast<Fl_Hold_Browser&>(w);
        list.clear();
        for (const ListEntry& e : s.entries)
            list.add(EditDisplayText(e.text, false).c_str());
        list.value(s.curSel + 1);
        break;
    }
    case ControlKind::ListView: static_cast<ListView&>(w).Sync(s); break;
    case ControlKind::Dialog:
    case ControlKind::FrameWindow: break;
    }
    w.redraw();
    --syncing;
    if (checkTexts)
        CheckTextFits(s, w);
}

void DropDownEntriesChanged(Fl_Widget& widget)
{
    if (auto* list = dynamic_cast<DropDownList*>(&widget))
        list->EntriesChanged();
}

void RefreshDefaultButton(CDialog& dialog)
{
    for (const auto& c : dialog.Controls())
        if (c->IsPushButton() && c->backendData)
            static_cast<Fl_Widget*>(c->backendData)->redraw();
}

double CharWidthToFitTexts(const CDialog& dialog, double charWidth)
{
    fl_font(font, fontSize);
    const int lineHeight = fl_height();
    for (const auto& c : dialog.Controls()) {
        if (c->text.empty() || c->rect.cx <= 0)
            continue;
        int room = 0; // what the control's frame takes of its width
        switch (c->kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: room = 6; break;
        case ControlKind::CheckBox: room = fontSize + 6; break;
        case ControlKind::GroupBox: room = lineHeight + 4; break;
        case ControlKind::Static:
            // A text of several lines wraps; one of a single line must fit.
            if (scale.Y(c->rect.cy) >= 2 * lineHeight)
                continue;
            break;
        default: continue;
        }
        int needW = 0;
        int needH = 0;
        fl_measure(LabelText(c->text).c_str(), needW, needH, 0);
        // One pixel more for the rounding of the control's edges.
        charWidth = std::max(charWidth, 4.0 * (needW + room + 1) / c->rect.cx);
    }
    return charWidth;
}

void CheckTextFits(const WindowState& s, Fl_Widget& w)
{
    if (!s.visible || s.text.empty())
        return;
    fl_font(font, fontSize);
    int needW = 0;
    int needH = 0;
    int roomW = w.w();
    int roomH = w.h();
    switch (s.kind) {
    case ControlKind::Static:
        needW = w.w();
        fl_measure(w.label(), needW, needH, 0);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        fl_measure(w.label(), needW, needH, 0);
        roomW -= 6;
        roomH -= 2;
        break;
    case ControlKind::CheckBox:
        fl_measure(w.label(), needW, needH, 0);
        roomW -= fontSize + 6;
        break;
    case ControlKind::GroupBox:
        fl_measure(w.label(), needW, needH, 0);
        roomW -= fl_height() + 4;
        break;
    case ControlKind::Edit:
        if (s.style & ES_MULTILINE)
            return;
        needW = static_cast<int>(fl_width(EditDisplayText(s.text, false).c_str()));
        needH = fl_height();
        roomW -= 6;
        break;
    default: return;
    }
    if (needW <= roomW && needH <= roomH)
        return;
    std::fprintf(stderr, "text does not fit: dialog %u control %d: \"%s\" needs %dx%d, has %dx%d\n",
                 s.dialog->GetTemplateId(), s.id, EditDisplayText(s.text, false).c_str(), needW, needH, roomW, roomH);
}

} // namespace fltkui
