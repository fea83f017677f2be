/*
 * Gives ListenerDlg a built-in template and routes WM_DEVMODECHANGE to its OnDevModeChange
 * handler.
 */
#include "ListenerDlg.h"

namespace {

const DialogTemplate listenerTemplate{900, "Listener", {0, 0, 100, 50}, WS_CAPTION, "MS Sans Serif", 8, {}};

} // namespace

ListenerDlg::ListenerDlg() : CDialog(listenerTemplate)
{}

BEGIN_MESSAGE_MAP(ListenerDlg, CDialog)
ON_WM_DEVMODECHANGE()
END_MESSAGE_MAP()
