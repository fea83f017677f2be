#pragma once
// The print dialog of the FLTK backend: the printers in a list (the chosen
// one selected), the orientation, OK and Cancel.

#include "platform/framework/PrintDialog.h"

#include <functional>

namespace fltkui {

// Shows the dialog modally; true with the user's choice on OK. wait runs one
// turn of the event loop and returns true when the dialog should give up (the
// program is asked to end): it then answers as Cancel.
bool RunPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer, const std::function<bool()>& wait);

} // namespace fltkui
