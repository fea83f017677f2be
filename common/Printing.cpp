#include "common/Printing.h"

#include "common/CsvField.h"
#include "common/SystemErrorMessages.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Printer.h"
#include "platform/framework/PrinterDC.h"
#include "platform/framework/WinApp.h"
#include "platform/system/CodePage.h"
#include "platform/system/TextStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const pageFooter = "Page %d";
const char* const cannotStart = "Could not start print job.";
const char* const cannotFinish = "Could not finish print job.";
const char* const failedToOpen = "Failed to open ";

// The printable area's geometry in MM_LOMETRIC.
struct PageGeometry
{
    int width;  // W: the printable width less 5 mm each side
    int bottom; // B: minus the printable length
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

// Each print function works in 0.1 mm on the printable area, in Arial at
// the caller's size. The font is made without a device, so its height
// follows the screen's pixels per inch, not the printer's.
class PrintSetup
{
public:
    PrintSetup(CDC& dc, int pointSize) : dc_(dc)
    {
        dc.SetMapMode(MM_LOMETRIC);
        font_.CreatePointFont(pointSize, "Arial");
        old_ = dc.SelectObject(&font_);
        dc.GetTextMetrics(&metrics_);
    }
    ~PrintSetup() { dc_.SelectObject(old_); }
    PrintSetup(const PrintSetup&) = delete;
    PrintSetup& operator=(const PrintSetup&) = delete;

    const TEXTMETRIC& Metrics() const { return metrics_; }

private:
    CDC& dc_;
    CFont font_;
    CFont* old_ = nullptr;
    TEXTMETRIC metrics_;
};

// Pages with "Page n" at the foot of each when there is more than one.
class Pages
{
public:
    Pages(CDC& dc, int lineHeight) : dc_(dc), page_(GeometryOf(dc)), lineHeight_(lineHeight) { dc.StartPage(); }

    int Y() const { return y_; }
    // The next line goes one line lower; when that leaves no room for the
    // one after it and the footer, the next page begins.
    void NextLine()
    {
        y_ -= lineHeight_;
        if (y_ - lineHeight_ < page_.bottom + 2 * lineHeight_) {
            PrintFooter(dc_, page_, lineHeight_, number_);
            ++number_;
            dc_.EndPage();
            dc_.StartPage();
            y_ = -lineHeight_;
        }
    }
    // The last page stays open for what comes next.
    void Finish()
    {
        if (number_ > 1)
            PrintFooter(dc_, page_, lineHeight_, number_);
    }

private:
    CDC& dc_;
    PageGeometry page_;
    int lineHeight_;
    int y_ = 0;
    int number_ = 1;
};

void ShowText(CDC& dc, int x, int y, const std::string& text)
{
    dc.TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
}

void SetDefaultOrientation(SHORT orientation)
{
    CWinApp* app = AfxGetApp();
    PRINTDLG pd;
    if (!app || !app->GetPrinterDeviceDefaults(&pd))
        return;
    auto* devMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    if (devMode) {
        devMode->dmOrientation = orientation;
        devMode->dmFields |= DM_ORIENTATION;
        GlobalUnlock(pd.hDevMode);
    }
    app->SelectPrinter(pd.hDevNames, pd.hDevMode, FALSE);
}

} // namespace

bool SetPrinterPaper(LPCTSTR deviceName, WORD paperWidth, WORD paperLength, WORD printQuality)
{
    PRINTER_DEFAULTS defaults;
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE printer = nullptr;
    if (!OpenPrinter(deviceName, &printer, &defaults))
        return false;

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
    const bool stored = DocumentProperties(nullptr, printer, const_cast<LPSTR>(deviceName), devMode, devMode,
                                           DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK &&
                        SetPrinter(printer, 2, buffer, 0);
    if (stored) {
        DWORD_PTR result = 0;
        SendMessageTimeout(HWND_BROADCAST, WM_DEVMODECHANGE, 0, reinterpret_cast<LPARAM>(deviceName), SMTO_NORMAL, 1000,
                           &result);
    }
    std::free(ownDevMode);
    std::free(buffer);
    ClosePrinter(printer);
    return stored;
}

void SetDefaultPortrait()
{
    SetDefaultOrientation(DMORIENT_PORTRAIT);
}

void SetDefaultLandscape()
{
    SetDefaultOrientation(DMORIENT_LANDSCAPE);
}

bool StartPrintJob(const CString& driverName, const CString& deviceName, const CString& portName,
                   const CString& documentName, CPrintInfo& info, CDC& dc, bool setOrientation, bool landscape)
{
    CWinApp* app = AfxGetApp();
    CPrintDialog& dialog = *info.m_pPD;
    bool askUser = true;
    if (setOrientation && !dialog.m_pd.hDC && app && app->GetPrinterDeviceDefaults(&dialog.m_pd)) {
        if (auto* devMode = static_cast<DEVMODE*>(GlobalLock(dialog.m_pd.hDevMode))) {
            devMode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            devMode->dmFields |= DM_ORIENTATION;
            GlobalUnlock(dialog.m_pd.hDevMode);
        }
        askUser = false;
    }

    if (!info.m_bDirect && !driverName.IsEmpty() && !deviceName.IsEmpty() && !portName.IsEmpty()) {
        const DEVMODE* devMode = setOrientation && dialog.m_pd.hDevMode
                                     ? static_cast<const DEVMODE*>(GlobalLock(dialog.m_pd.hDevMode))
                                     : nullptr;
        // A context made earlier would be lost: it goes.
        if (dialog.m_pd.hDC)
            ::DeleteDC(dialog.m_pd.hDC);
        dialog.m_pd.hDC = CreateDC(driverName.c_str(), deviceName.c_str(), portName.c_str(), devMode);
        if (devMode)
            GlobalUnlock(dialog.m_pd.hDevMode);
    } else if (!dialog.m_pd.hDC) {
        if (askUser) {
            const INT_PTR answer = app ? app->DoPrintDialog(&dialog) : dialog.DoModal();
            if (answer != IDOK)
                return false;
        }
        if (!dialog.m_pd.hDC)
            dialog.CreatePrinterDC();
    }

    if (!dialog.m_pd.hDC) {
        AfxMessageBox(cannotStart, MB_OK);
        return false;
    }

    dc.Attach(dialog.m_pd.hDC);
    dc.m_bPrinting = TRUE;
    DOCINFO document;
    document.lpszDocName = documentName.c_str();
    document.lpszOutput = nullptr;
    document.lpszDatatype = nullptr;
    if (dc.StartDoc(&document) == SP_ERROR) {
        if (app && app->m_pMainWnd)
            app->m_pMainWnd->EnableWindow(TRUE);
        dc.Detach();
        AfxMessageBox(cannotStart, MB_OK);
        return false;
    }
    return true;
}

HDC EndPrintJob(CDC& dc)
{
    // Either way the pages never reached the printer (a page could not be
    // written, the print server lost the job or does not answer): the user
    // must know that nothing was printed.
    bool finished = false;
    if (dc.EndPage() < 0)
        dc.AbortDoc();
    else
        finished = dc.EndDoc() >= 0;
    if (!finished)
        AfxMessageBox(cannotFinish, MB_OK);
    return dc.Detach();
}

void PrintText(CDC& dc, int pointSize, const std::string& text)
{
    if (text.empty())
        return;
    PrintSetup setup(dc, pointSize);
    const int lineHeight = setup.Metrics().tmHeight;
    const PageGeometry page = GeometryOf(dc);
    const int averageWidth = setup.Metrics().tmAveCharWidth > 0 ? setup.Metrics().tmAveCharWidth : 1;
    // At least one character a line, or a line would never get shorter.
    const std::size_t perLine = static_cast<std::size_t>(std::max(1, page.width / averageWidth - 4));

    Pages pages(dc, lineHeight);
    std::size_t next = 0; // where the next line of the text starts
    std::string line;     // what is left of the current line
    while (!line.empty() || next < text.size()) {
        if (line.empty()) {
            const std::size_t feed = text.find('\n', next);
            if (feed == std::string::npos) {
                line = text.substr(next);
                next = text.size();
            } else {
                line = text.substr(next, feed - next);
                next = feed + 1;
            }
        }
        std::string part;
        if (line.size() <= perLine) {
            part.swap(line);
        } else {
            const std::size_t blank = line.rfind(' ', perLine - 1);
            const std::size_t cut = blank == std::string::npos ? perLine : blank + 1;
            part = line.substr(0, cut);
            line.erase(0, cut);
        }
        ShowText(dc, 50, pages.Y(), part);
        pages.NextLine();
    }
    pages.Finish();
}

bool PrintCsvTable(CDC& dc, int pointSize, const CString& fileName, unsigned columnCount, const double* widths,
                   const int* alignments, const BYTE* clipFlags)
{
    TextInputFile in;
    if (!in.open(fileName.str())) {
        ShowLastError(std::string(failedToOpen) + PathForDisplay(fileName.str()), std::string());
        return false;
    }
    PrintSetup setup(dc, pointSize);
    const int rowHeight = static_cast<int>(setup.Metrics().tmHeight * 1.1);
    const PageGeometry page = GeometryOf(dc);

    // Each column starts at its edge and ends 1 mm before the next one; the
    // last ends at the printable right edge.
    const int available = page.width - 10 * static_cast<int>(columnCount);
    std::vector<int> edges(columnCount + 1);
    int x = 50;
    for (unsigned i = 0; i < columnCount; ++i) {
        edges[i] = x;
        x += 10 + static_cast<int>(widths[i] * available / 100.0);
    }
    edges[columnCount] = page.width + 49;

    Pages pages(dc, rowHeight);
    UINT clippedFormat = DT_LEFT;
    // Without columns no field is ever read and the rows would never end.
    while (columnCount > 0 && !in.fail()) {
        bool endOfRecord = false;
        for (unsigned i = 0; i < columnCount && !endOfRecord && !in.fail(); ++i) {
            std::string field;
            ReadCsvField(in, field, endOfRecord);
            // A last line without a line end fails the stream with its
            // field read: that field is printed too.
            const bool lastOfFile = in.eof() && !in.bad() && !field.empty();
            if (!in.good() && !lastOfFile)
                continue;
            const int y = pages.Y();
            const int left = edges[i];
            const int right = edges[i + 1] - 10;
            if (clipFlags[i]) {
                switch (alignments[i]) {
                case 0: clippedFormat = DT_LEFT; break;
                case 1: clippedFormat = DT_CENTER; break;
                case 2: clippedFormat = DT_RIGHT; break;
                default: break; // the format of the cell before
                }
                CRect cell(left, y, right, y - rowHeight);
                dc.DrawText(field.c_str(), static_cast<int>(field.size()), &cell, clippedFormat | DT_NOPREFIX);
                continue;
            }
            const int width = dc.GetTextExtent(field.c_str(), static_cast<int>(field.size())).cx;
            switch (alignments[i]) {
            case 0: ShowText(dc, left, y, field); break;
            case 1: ShowText(dc, (edges[i + 1] + edges[i] - 10) / 2 - width / 2, y, field); break;
            case 2: ShowText(dc, edges[i + 1] - width - 10, y, field); break;
            default: break; // not printed
            }
        }
        pages.NextLine();
    }
    pages.Finish();
    in.close();
    return true;
}
