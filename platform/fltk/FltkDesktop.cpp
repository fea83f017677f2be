#include "platform/fltk/FltkDesktop.h"

#include "platform/fltk/FltkContext.h"
#include "platform/framework/HeaderCtrl.h"
#include "platform/framework/ImageList.h"
#include "platform/system/CodePage.h"

#include <FL/Fl.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace fltkui {

// ---- Bell ----

bool RingBell(DWORD frequency, DWORD duration)
{
    if (!fl_display)
        return false;
    XKeyboardState former;
    XGetKeyboardControl(fl_display, &former);
    XKeyboardControl wanted;
    // The server takes a pitch and a length that fit its fields.
    wanted.bell_pitch = static_cast<int>(std::min<DWORD>(frequency, 32767));
    wanted.bell_duration = static_cast<int>(std::min<DWORD>(duration, 32767));
    XChangeKeyboardControl(fl_display, KBBellPitch | KBBellDuration, &wanted);
    XBell(fl_display, 0);
    XFlush(fl_display);
    // The beep lasts its duration, and the caller waits for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(duration));
    XKeyboardControl restored;
    restored.bell_pitch = static_cast<int>(former.bell_pitch);
    restored.bell_duration = static_cast<int>(former.bell_duration);
    XChangeKeyboardControl(fl_display, KBBellPitch | KBBellDuration, &restored);
    XFlush(fl_display);
    return true;
}

// ---- Clipboard ----

namespace {

constexpr int Clipboard = 1; // FLTK's number for the CLIPBOARD selection

// Receives the text that FLTK pastes.
class PasteReceiver : public Fl_Widget
{
public:
    PasteReceiver() : Fl_Widget(0, 0, 0, 0) {}
    void draw() override {}
    int handle(int event) override
    {
        if (event != FL_PASTE)
            return 0;
        // The text ends at its first NUL, as plain text does.
        const char* text = Fl::event_text();
        received = text ? std::string(text, strnlen(text, static_cast<std::size_t>(std::max(0, Fl::event_length()))))
                        : std::string();
        done = true;
        return 1;
    }
    std::string received;
    bool done = false;
};

// Asking the clipboard's owner needs a window of the program's; outside a
// dialog a window of one pixel, out of sight, stands in while it is asked.
class AskingWindow
{
public:
    AskingWindow()
    {
        if (Fl::first_window())
            return;
        window_ = std::make_unique<Fl_Window>(-10, -10, 1, 1);
        window_->clear_border();
        window_->set_override();
        window_->end();
        window_->show();
    }
    ~AskingWindow()
    {
        if (window_)
            window_->hide();
    }
    AskingWindow(const AskingWindow&) = delete;
    AskingWindow& operator=(const AskingWindow&) = delete;

private:
    std::unique_ptr<Fl_Window> window_;
};

} // namespace

bool PutClipboardText(const std::string& text)
{
    if (!fl_display)
        return false;
    const std::string shown = Windows1252ToUtf8(text);
    Fl::copy(shown.c_str(), static_cast<int>(shown.size()), Clipboard, Fl::clipboard_plain_text);
    return true;
}

bool ClipboardHoldsText()
{
    if (!fl_display)
        return false;
    AskingWindow window;
    return Fl::clipboard_contains(Fl::clipboard_plain_text) != 0;
}

bool ReadClipboardText(std::string& text, const std::function<void()>& wait)
{
    if (!fl_display)
        return false;
    AskingWindow window;
    // FLTK keeps the receiver until an answer comes, however late: it lives
    // as long as the program.
    static PasteReceiver* receiver = new PasteReceiver;
    receiver->done = false;
    Fl::paste(*receiver, Clipboard, Fl::clipboard_plain_text);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!receiver->done && std::chrono::steady_clock::now() < giveUp)
        wait();
    if (!receiver->done)
        return false;
    text = Utf8ToWindows1252(receiver->received);
    return true;
}

// ---- List views ----

namespace {

// What FLTK's table keeps to itself: the height its rows have and the
// first row it shows.
struct TableGeometry : Fl_Table
{
    static int InnerHeight(Fl_Table& table) { return table.*(&TableGeometry::tih); }
    // The first row shown whole: FLTK's top row may be cut at its top.
    static int TopRow(Fl_Table& table)
    {
        const int top = table.*(&TableGeometry::toprow);
        long start = 0;
        for (int r = 0; r < top && r < table.rows(); ++r)
            start += table.row_height(r);
        const double offset = (table.*(&TableGeometry::vscrollbar))->value();
        return offset > static_cast<double>(start) && top + 1 < table.rows() ? top + 1 : top;
    }
};

Fl_Table* TableOf(const WindowState& list)
{
    return list.kind == ControlKind::ListView ? static_cast<Fl_Table*>(list.backendData) : nullptr;
}

} // namespace

int ListTopRow(const WindowState& list)
{
    Fl_Table* table = TableOf(list);
    if (!table)
        return list.topIndex;
    return std::max(0, TableGeometry::TopRow(*table));
}

int ListWholeRows(const WindowState& list)
{
    Fl_Table* table = TableOf(list);
    if (!table)
        return 1;
    int rowHeight = table->rows() > 0 ? table->row_height(0) : 0;
    if (rowHeight <= 0) {
        fl_font(font, fontSize);
        rowHeight = fl_height() + 3; // as the list view lays its rows out
    }
    return std::max(1, TableGeometry::InnerHeight(*table) / rowHeight);
}

void ListScrollTo(WindowState& list, int top)
{
    list.topIndex = top;
    if (Fl_Table* table = TableOf(list)) {
        table->row_position(top);
        table->redraw();
    }
}

namespace {

// Where an image of width iw goes in a header cell whose text runs from
// textX for textW pixels: on the left before the text, or right after the
// text (HDF_BITMAP_ON_RIGHT), the two together aligned as the text is. The
// text then has what is left.
int PlaceHeaderImage(const ListColumn& column, int iw, int& textX, int& textW)
{
    constexpr int gap = 4;
    const bool right = (column.headerFormat & HDF_BITMAP_ON_RIGHT) != 0;
    const int room = textW - iw - gap;
    const int tw = std::min(room, static_cast<int>(fl_width(Windows1252ToUtf8(column.heading).c_str())));
    int start = textX; // of text and image together
    switch (column.headerFormat & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: start = textX + room - tw; break;
    case HDF_CENTER: start = textX + (room - tw) / 2; break;
    default: break;
    }
    const int ix = right ? start + tw + gap : start;
    if (!right)
        textX += iw + gap;
    textW = room;
    return ix;
}

} // namespace

void DrawHeaderImage(const WindowState& list, const ListColumn& column, int y, int h, int& textX, int& textW)
{
    if (!(column.headerFormat & HDF_IMAGE))
        return;
    const ImageListData* images = list.headerImages ? list.headerImages->GetSafeHandle() : nullptr;
    if (images && column.headerImage >= 0 && column.headerImage < static_cast<int>(images->images.size())) {
        // The caller's image, its transparent pixels left out.
        const ImageListData::Image& image = images->images[static_cast<std::size_t>(column.headerImage)];
        const int iw = images->width;
        const int ih = images->height;
        if (iw <= 0 || ih <= 0 || textW < iw + 4)
            return;
        const int ix = PlaceHeaderImage(column, iw, textX, textW);
        const int iy = y + (h - ih) / 2;
        for (int row = 0; row < ih; ++row) {
            for (int col = 0; col < iw; ++col) {
                const std::size_t at = static_cast<std::size_t>(row * iw + col);
                if (at >= image.pixels.size() || (at < image.transparent.size() && image.transparent[at]))
                    continue;
                const std::uint32_t p = image.pixels[at];
                fl_color(static_cast<uchar>(p >> 16), static_cast<uchar>(p >> 8), static_cast<uchar>(p));
                fl_point(ix + col, iy + row);
            }
        }
        fl_color(FL_FOREGROUND_COLOR);
        return;
    }
    // Without images of the caller's, image 0 is an arrow up and image 1
    // an arrow down.
    const int size = std::min(h / 2, 8);
    if (size < 3 || textW < size + 4)
        return;
    const int ax = PlaceHeaderImage(column, size, textX, textW);
    const int ay = y + (h - size / 2 - 1) / 2;
    const int half = size / 2;
    fl_color(FL_DARK3);
    if (column.headerImage == 0)
        fl_polygon(ax, ay + half, ax + size, ay + half, ax + half, ay);
    else
        fl_polygon(ax, ay, ax + size, ay, ax + half, ay + half);
    fl_color(FL_FOREGROUND_COLOR);
}

} // namespace fltkui
