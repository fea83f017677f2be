/*
 * Turns a printer name and devMode into printer settings and wraps a printer surface for them in a
 * device context. Any failure returns null with the last error set.
 */
#include "platform/framework/PrinterDC.h"

#include "platform/drawing/PrinterSurface.h"
#include "platform/system/LastError.h"

#include <cerrno>
#include <exception>

HDC CreateDC(LPCTSTR, LPCTSTR device, LPCTSTR, const DEVMODE* devMode)
{
    PrinterSettings settings;
    if (!device || !SettingsFromDevMode(device, devMode, settings)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    try {
        // A resolution of zero or less in the settings falls back to 600.
        return CreateSurfaceDC(
            std::make_shared<PrinterSurface>(device, settings, settings.resolution > 0 ? settings.resolution : 600));
    } catch (const std::exception&) {
        SetLastError(EIO);
        return nullptr;
    }
}
