#pragma once
// The file chooser of the FLTK backend: FLTK's own chooser window, run as a
// modal window of the program so that it stays above the dialog it was
// opened from, with or without a window manager.

#include "platform/framework/Backend.h"

#include <functional>
#include <string>

namespace fltkui {

// The chooser's filter: one "Description (patterns)" entry per filter of the
// request, tab-separated. A description that already ends with its patterns
// in brackets ("Pack template file (*.csv)") is used as it stands; ';'
// between patterns becomes a {a,b} choice, and "*.*" matches every name.
std::string ChooserFilter(const FileDialogRequest& request);

// Shows the chooser and gives the chosen path as the file system spells it
// (a typed name in the bytes typed), or false when the user cancels. wait
// runs one turn of the event loop; when it returns true (the program is
// asked to end) the chooser closes as Cancel would.
bool RunFileChooser(const FileDialogRequest& request, std::string& path, const std::function<bool()>& wait);

} // namespace fltkui
