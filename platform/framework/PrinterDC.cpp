#include "platform/framework/PrinterDC.h"

// Until the drawing layer is in: no printer contexts.
HDC CreateDC(LPCTSTR, LPCTSTR, LPCTSTR, const DEVMODE*) { return nullptr; }
BOOL DeleteDC(HDC) { return TRUE; }
