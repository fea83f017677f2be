#pragma once
// What the FLTK backend does outside a dialog's widgets: the bell, the
// desktop's clipboard, and the scrolling and header images of list views.

#include "platform/framework/Window.h"

#include <functional>
#include <string>

namespace fltkui {

// The X bell at that pitch for that long, the keyboard's bell settings put
// back afterwards; returns after duration.
bool RingBell(DWORD frequency, DWORD duration);

// The desktop's clipboard (the X CLIPBOARD selection), program text here
// and UTF-8 there. Reading waits for the clipboard's owner up to a few
// seconds, running wait() meanwhile so that the program's own windows keep
// working (and answer when the program is the owner).
bool PutClipboardText(const std::string& text);
bool ClipboardHoldsText();
bool ReadClipboardText(std::string& text, const std::function<void()>& wait);

// A list view's first row shown, how many whole rows it shows, scrolling.
int ListTopRow(const WindowState& list);
int ListWholeRows(const WindowState& list);
void ListScrollTo(WindowState& list, int top);

// Draws the header image of a column that shows one (HDF_IMAGE) at the
// left or right of the header cell and takes its room from the text's.
void DrawHeaderImage(const WindowState& list, const ListColumn& column, int y, int h, int& textX, int& textW);

} // namespace fltkui
