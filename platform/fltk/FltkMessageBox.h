#pragma once
// The message box of the FLTK backend: the text, the icon and the buttons
// that the type names, in the original platform's order.

#include "platform/framework/WinTypes.h"

#include <functional>
#include <string>

namespace fltkui {

// Shows the box modally and returns the answer (IDOK, IDYES...). wait runs
// one turn of the event loop; it returns true when the box should give up
// (the program is asked to end), and the box then answers as Escape would.
int RunMessageBox(const std::string& text, const std::string& caption, UINT type, const std::function<bool()>& wait);

} // namespace fltkui
