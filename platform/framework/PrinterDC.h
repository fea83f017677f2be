#pragma once
// Printer device contexts: each page is drawn on a PDF page of the printer's
// paper, in the printer's printable area; StartDoc makes the printer's job,
// named after the document, EndDoc hands it the pages, AbortDoc drops it.

#include "platform/framework/DeviceContext.h"
#include "platform/framework/Printer.h"
#include "platform/framework/PrintDialog.h"

// A context for the printer named device (driver and port are not needed:
// the printing system knows the printer by its name), with the settings of
// devMode over the printer's current ones (none: the current ones). Null
// when there is no such printer.
HDC CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const DEVMODE* devMode);
