/*
 * Implements printer handles and converts between device modes and the printing system's
 * PrinterSettings. A handle is a heap OpenedPrinter listed in a static set, and each entry point
 * checks it through Opened before use. DevModeFromSettings and SettingsFromDevMode are the only
 * two conversions; GetPrinter, SetPrinter and DocumentProperties go through them, and so does the
 * print dialog. Paper is matched by a small table of codes and media names, by form name, or by
 * dimensions, and print quality by a resolution or a quality class. SendMessageTimeout delivers a
 * device-mode-change broadcast to each open dialog in turn.
 */
#include "platform/framework/Printer.h"

#include "platform/framework/Dialog.h"
#include "platform/framework/MessageMap.h"
#include "platform/system/LastError.h"
#include "platform/system/Printers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

const HWND HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));

namespace {

struct OpenedPrinter
{
    std::string name;
    DWORD access = 0;
};

std::set<OpenedPrinter*>& OpenHandles()
{
    // Function-local static, built on first use, holding every handle OpenPrinter gave out and
    // ClosePrinter has not yet released.
    static std::set<OpenedPrinter*> handles;
    return handles;
}

OpenedPrinter* Opened(HANDLE printer)
{
    // The pointer is only dereferenced after the set confirms it; an unknown or closed handle
    // fails with ERROR_INVALID_HANDLE.
    auto* p = static_cast<OpenedPrinter*>(printer);
    if (!p || OpenHandles().count(p) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return p;
}

void CopyName(char* to, std::size_t size, const std::string& from)
{
    // The whole field is zeroed and at most size - 1 bytes are copied, so the text always ends in
    // a NUL. A 40-character name in a 32-byte field keeps 31 characters.
    std::memset(to, 0, size);
    std::memcpy(to, from.data(), std::min(size - 1, from.size()));
}

struct PaperCode
{
    SHORT code;
    const char* media;
};
const PaperCode paperCodes[] = {
    {DMPAPER_LETTER, "na_letter_8.5x11in"}, {DMPAPER_LEGAL, "na_legal_8.5x14in"}, {DMPAPER_A3, "iso_a3_297x420mm"},
    {DMPAPER_A4, "iso_a4_210x297mm"},       {DMPAPER_A5, "iso_a5_148x210mm"},
};

SHORT PaperCodeOf(const std::string& media)
{
    for (const PaperCode& p : paperCodes)
        if (media == p.media)
            return p.code;
    // Any media name outside the table is reported as a user-defined size.
    return DMPAPER_USER;
}

const char* MediaOfPaperCode(SHORT code)
{
    for (const PaperCode& p : paperCodes)
        if (code == p.code)
            return p.media;
    return nullptr;
}

SHORT Tenths(int hundredths)
{
    // Rounds to the nearest tenth: 21004 gives 2100, and 21005 gives 2101.
    return static_cast<SHORT>((hundredths + 5) / 10);
}

// The paper of a width and length in tenths of a millimetre: the printer's
// own size when one is within half a millimetre, else a custom size when the
// printer takes any.
bool PaperOfDimensions(const std::string& printer, const PrinterCapabilities& caps, int width, int length,
                       PaperSize& paper)
{
    for (const PaperSize& p : caps.papers) {
        // width and length are tenths, while the printer's sizes are compared after times ten, so
        // 50 is half a millimetre. Example: 2100 by 2970 matches a paper of 21030 by 29700.
        if (std::abs(p.width - width * 10) <= 50 && std::abs(p.length - length * 10) <= 50) {
            paper = p;
            return true;
        }
    }
    // Zero or negative dimensions, or a printer without custom sizes, leave paper unchanged.
    if (!caps.customPaper || width <= 0 || length <= 0)
        return false;
    return FindPaperSize(printer, CustomPaperName(width * 10, length * 10), paper);
}

// values must not be empty; both callers check this first. On a tie the earlier value is kept.
int Nearest(const std::vector<int>& values, int wanted)
{
    int best = values.front();
    for (int v : values)
        if (std::abs(v - wanted) < std::abs(best - wanted))
            best = v;
    return best;
}

// A print quality in the printer's terms: a resolution, or a quality class.
void ApplyQuality(const PrinterCapabilities& caps, SHORT quality, PrinterSettings& s)
{
    // A positive value is a resolution in dots per inch, snapped to the closest one the printer
    // offers; the quality class is not touched.
    if (quality > 0) {
        if (!caps.resolutions.empty())
            s.resolution = Nearest(caps.resolutions, quality);
        return;
    }
    PrintQuality q = PrintQuality::Normal;
    if (quality == DMRES_DRAFT || quality == DMRES_LOW)
        q = PrintQuality::Draft;
    else if (quality == DMRES_HIGH)
        q = PrintQuality::High;
    else if (quality != DMRES_MEDIUM)
        return;
    if (caps.Supports(q))
        s.quality = q;
    // With several resolutions, the class also picks one from the sorted list. Example: {600, 300,
    // 1200} sorts to {300, 600, 1200}; Draft takes 300, High takes 1200, and Normal takes r[1] =
    // 600. With one resolution it stays unchanged.
    if (caps.resolutions.size() > 1) {
        std::vector<int> r = caps.resolutions;
        std::sort(r.begin(), r.end());
        s.resolution = q == PrintQuality::Draft ? r.front() : q == PrintQuality::High ? r.back() : r[r.size() / 2];
    }
}

} // namespace

std::string PrinterPortName(const std::string& printer)
{
    return "ipp://localhost/printers/" + printer;
}

void DevModeFromSettings(const std::string& printer, const PrinterSettings& settings, DEVMODE& dm)
{
    // Starts from a default-built DEVMODE, so only the fields set below carry values.
    dm = DEVMODE();
    CopyName(dm.dmDeviceName, sizeof dm.dmDeviceName, printer);
    PrinterCapabilities caps;
    GetPrinterCapabilities(printer, caps);
    // Orientation and copies are always marked, and dmCopies keeps its default of 1.
    dm.dmFields = DM_ORIENTATION | DM_COPIES;
    dm.dmOrientation = settings.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (!settings.paper.name.empty()) {
        dm.dmFields |= DM_PAPERSIZE | DM_FORMNAME;
        dm.dmPaperSize = PaperCodeOf(settings.paper.name);
        CopyName(dm.dmFormName, sizeof dm.dmFormName, settings.paper.name);
        dm.dmPaperWidth = Tenths(settings.paper.width);
        dm.dmPaperLength = Tenths(settings.paper.length);
    }
    // These flags say the printer takes any size; they are set even when no paper was given, and
    // the width and length may then be 0.
    if (caps.customPaper)
        dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    if (caps.HasQualityChoice())
        dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    // The value is written even when DM_PRINTQUALITY is not marked. A resolution takes precedence
    // over the quality class.
    if (settings.resolution > 0) {
        dm.dmPrintQuality = static_cast<SHORT>(settings.resolution);
        dm.dmYResolution = static_cast<SHORT>(settings.resolution);
    } else if (settings.quality == PrintQuality::Draft) {
        dm.dmPrintQuality = DMRES_DRAFT;
    } else if (settings.quality == PrintQuality::High) {
        dm.dmPrintQuality = DMRES_HIGH;
    } else if (settings.quality == PrintQuality::Normal) {
        dm.dmPrintQuality = DMRES_MEDIUM;
    }
}

bool SettingsFromDevMode(const std::string& printer, const DEVMODE* dm, PrinterSettings& settings)
{
    PrinterSettings s;
    PrinterCapabilities caps;
    // Both lookups must succeed, so an unknown printer gives false and leaves settings untouched.
    if (!GetPrinterSettings(printer, s) || !GetPrinterCapabilities(printer, caps))
        return false;
    if (dm) {
        if (dm->dmFields & DM_ORIENTATION)
            s.landscape = dm->dmOrientation == DMORIENT_LANDSCAPE;
        // Dimensions win over a form name, and a form name over a paper code. If only one
        // dimension is marked, the other comes from the current paper; for example, width 2100
        // with a current length of 29700 hundredths gives 2970.
        if (dm->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) {
            const int width = (dm->dmFields & DM_PAPERWIDTH) ? dm->dmPaperWidth : Tenths(s.paper.width);
            const int length = (dm->dmFields & DM_PAPERLENGTH) ? dm->dmPaperLength : Tenths(s.paper.length);
            PaperOfDimensions(printer, caps, width, length, s.paper);
        } else if ((dm->dmFields & DM_FORMNAME) && dm->dmFormName[0]) {
            // dmFormName may lack a NUL, so its length is bounded by the field size.
            std::string name(dm->dmFormName, strnlen(dm->dmFormName, sizeof dm->dmFormName));
            FindPaperSize(printer, name, s.paper);
        } else if (dm->dmFields & DM_PAPERSIZE) {
            if (const char* media = MediaOfPaperCode(dm->dmPaperSize))
                FindPaperSize(printer, media, s.paper);
        }
        // Zero means no quality was given, even when the flag is set.
        if ((dm->dmFields & DM_PRINTQUALITY) && dm->dmPrintQuality != 0)
            ApplyQuality(caps, dm->dmPrintQuality, s);
    }
    settings = std::move(s);
    return true;
}

BOOL OpenPrinter(LPCTSTR printerName, HANDLE* printer, PRINTER_DEFAULTS* defaults)
{
    if (!printer) {
        SetLastError(EINVAL);
        return FALSE;
    }
    *printer = nullptr;
    PrinterDescription p;
    if (!printerName || !FindPrinter(printerName, p)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    // Without defaults the handle only gets PRINTER_ACCESS_USE, and SetPrinter refuses it.
    // PRINTER_ALL_ACCESS includes the ADMINISTER bit (0x000F000C & 0x4).
    auto* opened = new OpenedPrinter{p.name, defaults ? defaults->DesiredAccess : PRINTER_ACCESS_USE};
    OpenHandles().insert(opened);
    *printer = opened;
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer)
{
    OpenedPrinter* p = Opened(printer);
    if (!p)
        return FALSE;
    // Removed from the set before deletion, so a later call with the same handle fails in Opened.
    OpenHandles().erase(p);
    delete p;
    return TRUE;
}

BOOL GetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed)
{
    OpenedPrinter* p = Opened(printer);
    if (!p)
        return FALSE;
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    PrinterDescription description;
    PrinterSettings settings;
    if (!FindPrinter(p->name, description) || !GetPrinterSettings(p->name, settings)) {
        SetLastError(ERROR_PRINTER_FAILURE);
        return FALSE;
    }
    const std::string port = PrinterPortName(p->name);
    const std::string datatype = "RAW";
    const std::string processor = "cups";
    // The order fixes the field each text fills below: makeAndModel becomes the driver name, and
    // info becomes the comment.
    const std::string* texts[] = {
        &description.name, &port,     &description.makeAndModel, &description.info, &description.location,
        &datatype,         &processor};
    // The structure, the device mode, then the texts.
    const std::size_t devModeAt = (sizeof(PRINTER_INFO_2) + alignof(DEVMODE) - 1) / alignof(DEVMODE) * alignof(DEVMODE);
    std::size_t total = devModeAt + sizeof(DEVMODE);
    for (const std::string* t : texts)
        total += t->size() + 1;
    // needed is filled before the size check, so the first call with no buffer reports the size
    // for the second.
    if (needed)
        *needed = static_cast<DWORD>(total);
    if (!buffer || size < total) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Zeroing leaves every pointer and number not set below as null or 0.
    std::memset(buffer, 0, total);
    auto* info = reinterpret_cast<PRINTER_INFO_2*>(buffer);
    auto* dm = reinterpret_cast<DEVMODE*>(buffer + devModeAt);
    DevModeFromSettings(p->name, settings, *dm);
    char* at = reinterpret_cast<char*>(dm + 1);
    LPSTR placed[7];
    for (int i = 0; i < 7; ++i) {
        std::memcpy(at, texts[i]->c_str(), texts[i]->size() + 1);
        placed[i] = at;
        at += texts[i]->size() + 1;
    }
    info->pPrinterName = placed[0];
    info->pPortName = placed[1];
    info->pDriverName = placed[2];
    info->pComment = placed[3];
    info->pLocation = placed[4];
    info->pDatatype = placed[5];
    info->pPrintProcessor = placed[6];
    info->pDevMode = dm;
    info->Attributes = description.isDefault ? 0x00000004 : 0; // PRINTER_ATTRIBUTE_DEFAULT
    return TRUE;
}

BOOL SetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD command)
{
    OpenedPrinter* p = Opened(printer);
    if (!p)
        return FALSE;
    // A null buffer or any nonzero command is reported with the same error as a wrong level.
    if (level != 2 || !buffer || command != 0) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    if ((p->access & PRINTER_ACCESS_ADMINISTER) == 0) {
        SetLastError(EACCES);
        return FALSE;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2*>(buffer);
    // Without a device mode there is nothing to store, and this counts as success.
    if (!info->pDevMode)
        return TRUE;
    PrinterSettings settings;
    if (!SettingsFromDevMode(p->name, info->pDevMode, settings) || !SavePrinterSettings(p->name, settings)) {
        SetLastError(ERROR_PRINTER_FAILURE);
        return FALSE;
    }
    return TRUE;
}

LONG DocumentProperties(HWND, HANDLE printer, LPSTR, PDEVMODE output, PDEVMODE input, DWORD mode)
{
    OpenedPrinter* p = Opened(printer);
    if (!p)
        return -1;
    // Mode 0 answers the size before any other flag is looked at.
    if (mode == 0)
        return static_cast<LONG>(sizeof(DEVMODE));
    // Without an output buffer nothing is read or written, yet IDOK is answered.
    if (!(mode & DM_OUT_BUFFER) || !output)
        return IDOK;
    PrinterSettings settings;
    // input is read in full into settings before output is rewritten, so input and output may be
    // the same device mode.
    if (!SettingsFromDevMode(p->name, (mode & DM_IN_BUFFER) ? input : nullptr, settings)) {
        SetLastError(ERROR_PRINTER_FAILURE);
        return -1;
    }
    DevModeFromSettings(p->name, settings, *output);
    return IDOK;
}

LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM, LPARAM lParam, UINT, UINT, DWORD_PTR* result)
{
    // Every window is the program's own and answers at once, so the time-out
    // never runs out.
    if (result)
        *result = 0;
    // Only the broadcast of WM_DEVMODECHANGE is handled, and flags and timeout are ignored.
    if (window != HWND_BROADCAST || message != WM_DEVMODECHANGE) {
        SetLastError(EINVAL);
        return 0;
    }
    // Each handler runs inside this call, in the order OpenDialogs gives.
    for (CDialog* dialog : CDialog::OpenDialogs()) {
        MessageArgs args;
        args.deviceName = reinterpret_cast<char*>(lParam);
        RouteMessage(*dialog, MessageKind::DevModeChange, args);
    }
    return 1;
}
