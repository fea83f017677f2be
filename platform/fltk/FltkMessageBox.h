#pragma once
// The message box of the FLTK backend: the text, the icon and the buttons
// that the type names, in the original platform's order.
//
// The box is as wide as its longest line up to two thirds of the work area,
// beyond which lines wrap (at blanks, or anywhere in a word too long for a
// line, such as a path), and at least as wide as the window manager's title
// bar needs for its title.

#include "platform/framework/WinTypes.h"

#include <functional>
#include <string>

namespace fltkui {

// Shows the box modally and returns the answer (IDOK, IDYES...). wait runs
// one turn of the event loop; it returns true when the box should give up
// (the program is asked to end), and the box then answers as Escape would.
int RunMessageBox(const std::string& text, const std::string& caption, UINT type, const std::function<bool()>& wait);

} // namespace fltkui
