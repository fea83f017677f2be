/*
 * Builds and reads the DEVNAMES and DEVMODE global blocks, and runs the print dialog over them.
 * TakePrinter is the one place that replaces m_pd's two blocks. It builds both new blocks first
 * and frees the old ones only when both were made. DoModal either fills the blocks from the
 * default printer, or gives the backend the printer list, starting printer and orientation and
 * turns its answer into new blocks; CreatePrinterDC reads the blocks back to make a context. A
 * non-null GetDevMode result is locked, so every caller unlocks hDevMode.
 */
#include "platform/framework/PrintDialog.h"

#include "platform/framework/Backend.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PrinterDC.h"
#include "platform/system/Printers.h"

#include <cstring>

HGLOBAL CreateDevNames(const std::string& driver, const std::string& device, const std::string& port, bool isDefault)
{
    const std::size_t size = sizeof(DEVNAMES) + driver.size() + device.size() + port.size() + 3;
    // The offsets are WORDs, so a larger block could not address its later texts; this is refused
    // like a failed allocation.
    if (size > 0xFFFF)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, size);
    if (!block)
        return nullptr;
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    char* base = reinterpret_cast<char*>(names);
    std::size_t at = sizeof(DEVNAMES);
    // Copies a text with its NUL at the cursor, returns where it started and moves past the NUL;
    // the calls below must run in the order the size was summed.
    auto put = [&](const std::string& text) {
        const WORD offset = static_cast<WORD>(at);
        std::memcpy(base + at, text.c_str(), text.size() + 1);
        at += text.size() + 1;
        return offset;
    };
    names->wDriverOffset = put(driver);
    names->wDeviceOffset = put(device);
    names->wOutputOffset = put(port);
    names->wDefault = isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(block);
    return block;
}

namespace {

// offset is a pointer to member, so one reader serves all three names. A block shorter than the
// header, or an offset at or past its end, gives an empty text.
std::string DevNamesText(HGLOBAL devNames, WORD DEVNAMES::*offset)
{
    if (!devNames || GlobalSize(devNames) < sizeof(DEVNAMES))
        return "";
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    const std::size_t size = GlobalSize(devNames);
    const std::size_t at = names->*offset;
    std::string text;
    if (at < size)
        text.assign(reinterpret_cast<const char*>(names) + at,
                    strnlen(reinterpret_cast<const char*>(names) + at, size - at));
    GlobalUnlock(devNames);
    return text;
}

} // namespace

std::string DevNamesDriver(HGLOBAL devNames)
{
    return DevNamesText(devNames, &DEVNAMES::wDriverOffset);
}
std::string DevNamesDevice(HGLOBAL devNames)
{
    return DevNamesText(devNames, &DEVNAMES::wDeviceOffset);
}
std::string DevNamesPort(HGLOBAL devNames)
{
    return DevNamesText(devNames, &DEVNAMES::wOutputOffset);
}

HGLOBAL CreateDevModeBlock(const DEVMODE& devMode)
{
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), &devMode, sizeof(DEVMODE));
    GlobalUnlock(block);
    return block;
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : setupOnly_(printSetupOnly), parent_(parent)
{
    // The caller's flags are kept; PD_PRINTSETUP is only added.
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    // A block too small for a DEVMODE counts as none, and nothing is locked then.
    if (!m_pd.hDevMode || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE))
        return nullptr;
    return static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode));
}

// With wanted the settings are used as given; otherwise the printer's current ones are read. On
// any failure the old blocks stay in m_pd.
bool CPrintDialog::TakePrinter(const std::string& printer, const PrinterSettings* wanted)
{
    PrinterSettings settings;
    if (wanted) {
        settings = *wanted;
    } else if (!GetPrinterSettings(printer, settings)) {
        return false;
    }
    DEVMODE devMode;
    DevModeFromSettings(printer, settings, devMode);
    PrinterDescription description;
    // A printer missing from the list is treated as not the default.
    const bool isDefault = FindPrinter(printer, description) && description.isDefault;
    HGLOBAL names = CreateDevNames(PrinterDriverName, printer, PrinterPortName(printer), isDefault);
    HGLOBAL mode = CreateDevModeBlock(devMode);
    // Whichever block was made is freed and the old pair is kept, so m_pd never holds one new and
    // one old block.
    if (!names || !mode) {
        GlobalFree(names);
        GlobalFree(mode);
        return false;
    }
    GlobalFree(m_pd.hDevNames);
    GlobalFree(m_pd.hDevMode);
    m_pd.hDevNames = names;
    m_pd.hDevMode = mode;
    return true;
}

BOOL CPrintDialog::GetDefaults()
{
    const std::string printer = DefaultPrinterName();
    // With no default printer, TakePrinter is not called and the blocks stay as they were.
    return !printer.empty() && TakePrinter(printer, nullptr) ? TRUE : FALSE;
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.Flags & PD_RETURNDEFAULT) {
        if (!GetDefaults())
            return IDCANCEL;
    } else {
        PrintDialogRequest request;
        const std::vector<PrinterDescription> printers = ListPrinters();
        // With a print server that does not answer there is nothing to
        // choose from; the user is told why.
        if (printers.empty() && PrintServerDidNotAnswer()) {
            AfxMessageBox(LastPrinterError().c_str(), MB_OK);
            return IDCANCEL;
        }
        for (const PrinterDescription& p : printers)
            request.printers.push_back(PrintDialogRequest::Printer{p.name, p.info, p.isDefault});
        // The starting printer is the one in the given blocks, else the default; it may stay
        // empty.
        request.printer = DevNamesDevice(m_pd.hDevNames);
        if (request.printer.empty())
            request.printer = DefaultPrinterName();
        if (const DEVMODE* dm = GetDevMode()) {
            // Landscape only when the device mode marks its orientation as set; otherwise the
            // printer's own setting is used below.
            request.landscape = (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE;
            GlobalUnlock(m_pd.hDevMode);
        } else if (!request.printer.empty()) {
            PrinterSettings s;
            if (GetPrinterSettings(request.printer, s))
                request.landscape = s.landscape;
        }
        request.setupOnly = setupOnly_ != FALSE;
        request.parent = parent_;
        PrintDialogAnswer answer;
        if (!GetBackend().ShowPrintDialog(request, answer))
            return IDCANCEL;
        // The settings go on from those the dialog was given when the
        // printer stays the same.
        PrinterSettings settings;
        const DEVMODE* given = GetDevMode();
        // For the same printer the given device mode is merged over its current settings; a
        // different printer starts from its own current settings (nullptr).
        const bool same = answer.printer == DevNamesDevice(m_pd.hDevNames);
        const bool known = SettingsFromDevMode(answer.printer, same ? given : nullptr, settings);
        // Unlocked only after SettingsFromDevMode, which reads through given.
        if (given)
            GlobalUnlock(m_pd.hDevMode);
        if (!known)
            return IDCANCEL;
        // The orientation chosen in the dialog overrides the merged one.
        settings.landscape = answer.landscape;
        if (!TakePrinter(answer.printer, &settings))
            return IDCANCEL;
    }
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return IDOK;
}

HDC CPrintDialog::CreatePrinterDC()
{
    const std::string device = DevNamesDevice(m_pd.hDevNames);
    // No printer in hDevNames leaves any existing hDC untouched.
    if (device.empty())
        return nullptr;
    // The previous context is deleted here before it is replaced.
    if (m_pd.hDC)
        DeleteDC(m_pd.hDC);
    const DEVMODE* dm = GetDevMode();
    // dm may be null, and then CreateDC gets no device mode.
    m_pd.hDC =
        CreateDC(DevNamesDriver(m_pd.hDevNames).c_str(), device.c_str(), DevNamesPort(m_pd.hDevNames).c_str(), dm);
    if (dm)
        GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

// Unlike the header's default flags, PD_NOPAGENUMS and PD_HIDEPRINTTOFILE are left out; the page
// range starts at 1 to 0xFFFF, the largest WORD.
CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo()
{
    // The dialog's defaulted destructor does not delete hDC, so it is deleted here before the
    // dialog.
    if (m_pPD->m_pd.hDC) {
        DeleteDC(m_pPD->m_pd.hDC);
        m_pPD->m_pd.hDC = nullptr;
    }
    delete m_pPD;
}
