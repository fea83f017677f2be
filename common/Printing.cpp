#include "common/Printing.h"

#include "common/CsvField.h"
#include "common/SystemErrorMessages.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Printer.h"
#include "platform/framework/PrinterDC.h"
#include "platform/framework/WinApp.h"
#include "platform/system/TextStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char* const pageFooter = "Page %d";
const char* const cannotStart = "Could not start print job.";
const char* const failedToOpen = "Failed to open ";

// The printable area's geometry in MM_LOMETRIC.
struct PageGeometry {
    int width;     // W: the printable width less 5 mm each side
    int bottom;    // B: minus the printable length
};

PageGeometry GeometryOf(CDC& dc)
{
    return PageGeometry{dc.GetDeviceCaps(HORZSIZE) * 10 - 100, -dc.GetDeviceCaps(VERTSIZE) * 10};
}

void PrintFooter(CDC& dc, const PageGeometry& page, int lineHeight, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, pageFooter, number);
    const CSize size = dc.GetTextExtent(text, static_cast<int>(std::strlen(text)));
    dc.TextOut(page.width / 2 - size.cx / 2 + 50, page.bottom + lineHeight, text, static_cast<int>(std::strlen(text)));
}

// The face and size of every printed text. Created without a device, so its
// height follows the screen's pixels per inch.
void CreatePrintFont(CFont& font, int pointSize) { font.CreatePointFont(pointSize, "Arial"); }

void SetDefaultOrientation(SHORT orientation)
{
    CWinApp* app = AfxGetApp();
    PRINTDLG pd;
    if (!app || !app->GetPrinterDeviceDefaults(&pd)) return;
    auto* devMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    if (devMode) {
        devMode->dmOrientation = orientation;
        devMode->dmFields |= DM_ORIENTATION;
        GlobalUnlock(pd.hDevMode);
    }
    app->SelectPrinter(pd.hDevNames, pd.hDevMode, FALSE);
}

}  // namespace

bool SetPrinterPaper(LPCTSTR deviceName, WORD paperWidth, WORD paperLength, WORD printQuality)
{
    PRINTER_DEFAULTS defaults;
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE printer = nullptr;
    if (!OpenPrinter(deviceName, &printer, &defaults)) return false;

    DWORD needed = 0;
    GetPrinter(printer, 2, nullptr, 0, &needed);
    if (needed == 0) {
        ClosePrinter(printer);
        return false;
    }
    auto* buffer = static_cast<BYTE*>(std::calloc(needed, 1));
    if (!buffer) {
        ClosePrinter(printer);
        return false;
    }
    if (!GetPrinter(printer, 2, buffer, needed, &needed)) {
        std::free(buffer);
        ClosePrinter(printer);
        return false;
    }
    auto* info = reinterpret_cast<PRINTER_INFO_2*>(buffer);

    // Without a device mode of its own, the driver's current settings.
    DEVMODE* ownDevMode = nullptr;
    if (!info->pDevMode) {
        const LONG size = DocumentProperties(nullptr, printer, const_cast<LPSTR>(deviceName), nullptr, nullptr, 0);
        if (size <= 0 || !(ownDevMode = static_cast<DEVMODE*>(std::calloc(static_cast<std::size_t>(size), 1))) ||
            DocumentProperties(nullptr, printer, const_cast<LPSTR>(deviceName), ownDevMode, nullptr, DM_OUT_BUFFER) <
                0) {
            std::free(ownDevMode);
            std::free(buffer);
            ClosePrinter(printer);
            return false;
        }
        info->pDevMode = ownDevMode;
    }
    DEVMODE* devMode = info->pDevMode;

    if (!(devMode->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY))) {
        std::free(ownDevMode);
        std::free(buffer);
        ClosePrinter(printer);
        return false;
    }

    // Only what changes here is merged into the printer's settings.
    devMode->dmFields = 0;
    if (paperLength != 0) {
        devMode->dmPaperLength = static_cast<SHORT>(paperLength);
        devMode->dmFields |= DM_PAPERLENGTH;
    }
    if (paperWidth != 0) {
        devMode->dmPaperWidth = static_cast<SHORT>(paperWidth);
        devMode->dmFields |= DM_PAPERWIDTH;
    }
    if (printQuality != 0) {
        devMode->dmPrintQuality = static_cast<SHORT>(printQuality);
        devMode->dmFields |= DM_PRINTQUALITY;
    }

    info->pSecurityDescriptor = nullptr;
    const bool stored =
        DocumentProperties(nullptr, printer, const_cast<LPSTR>(deviceName), devMode, devMode,
                           DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK &&
        SetPrinter(printer, 2, buffer, 0);
    if (stored) {
        DWORD_PTR result = 0;
        SendMessageTimeout(HWND_BROADCAST, WM_DEVMODECHANGE, 0, reinterpret_cast<LPARAM>(deviceName), SMTO_NORMAL,
                           1000, &result);
    }
    std::free(ownDevMode);
    std::free(buffer);
    ClosePrinter(printer);
    return stored;
}

void SetDefaultPortrait() { SetDefaultOrientation(DMORIENT_PORTRAIT); }

void SetDefaultLandscape() { SetDefaultOrientation(DMORIENT_LANDSCAPE); }
