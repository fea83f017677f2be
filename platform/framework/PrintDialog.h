#pragma once
// The print dialog and the printer settings that the application object
// keeps (CWinApp::GetPrinterDeviceDefaults, SelectPrinter, DoPrintDialog).
//
//   CPrintInfo info;                                   // owns its dialog
//   if (AfxGetApp()->DoPrintDialog(info.m_pPD) != IDOK) return;
//   HDC dc = info.m_pPD->CreatePrinterDC();            // a printer context
//
// Printer settings travel in two memory blocks (GlobalMemory.h): hDevNames
// (a DEVNAMES: driver, device and port names) and hDevMode (a DEVMODE). The
// application object owns the ones it has; GetPrinterDeviceDefaults lends
// them to a dialog, so a change made through the dialog's blocks changes the
// application's settings. A dialog closed with OK hands back new blocks in
// place of the ones it was given (it frees those); DoPrintDialog makes them
// the application's.
//
// The dialog lists the printing system's printers with the orientation; the
// backend answers it (the headless one as a test says, the FLTK one with a
// window).

#include "platform/framework/CString.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/GlobalMemory.h"
#include "platform/framework/Printer.h"
#include "platform/framework/WinTypes.h"

#include <string>
#include <vector>

class CWnd;

// Names of a printer in one block: offsets (in bytes from the structure's
// start) of three NUL-terminated texts that follow it.
struct DEVNAMES
{
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault; // DN_DEFAULTPRN: the default printer
};
constexpr WORD DN_DEFAULTPRN = 0x0001;
// The driver name in every DEVNAMES this layer makes.
constexpr const char* PrinterDriverName = "CUPS";

// A block with the three names; null when memory runs out.
HGLOBAL CreateDevNames(const std::string& driver, const std::string& device, const std::string& port, bool isDefault);
// The names held by a DEVNAMES block (empty when there is none).
std::string DevNamesDriver(HGLOBAL devNames);
std::string DevNamesDevice(HGLOBAL devNames);
std::string DevNamesPort(HGLOBAL devNames);
// A block holding a copy of devMode.
HGLOBAL CreateDevModeBlock(const DEVMODE& devMode);

// PRINTDLG flags.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

struct PRINTDLG
{
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
};
using LPPRINTDLG = PRINTDLG*;

// What a backend shows and what the user chose.
struct PrintDialogRequest
{
    struct Printer
    {
        std::string name;
        std::string info; // program text
        bool isDefault = false;
    };
    std::vector<Printer> printers;
    std::string printer; // the one chosen at first (may be empty)
    bool landscape = false;
    bool setupOnly = false; // "Print Setup" rather than "Print"
    CWnd* parent = nullptr;
};
struct PrintDialogAnswer
{
    std::string printer;
    bool landscape = false;
};

class CPrintDialog
{
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    virtual ~CPrintDialog() = default;
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK or IDCANCEL. With PD_RETURNDEFAULT nothing is shown: the blocks
    // become the default printer's (IDCANCEL when there is none). With
    // PD_RETURNDC a printer context for the choice is made too. When the
    // print server does not answer, the dialog only says so (IDCANCEL).
    virtual INT_PTR DoModal();
    // Fills the blocks with the default printer's settings, shows nothing.
    BOOL GetDefaults();
    // A printer context for the blocks' printer and settings, kept in
    // m_pd.hDC (in place of one kept there before, which is deleted); null
    // when there is none.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    CString GetDeviceName() const { return CString(DevNamesDevice(m_pd.hDevNames)); }
    CString GetDriverName() const { return CString(DevNamesDriver(m_pd.hDevNames)); }
    CString GetPortName() const { return CString(DevNamesPort(m_pd.hDevNames)); }
    // The settings in hDevMode (locked; null when there are none).
    LPDEVMODE GetDevMode() const;
    BOOL PrintSetupOnly() const { return setupOnly_; }

    PRINTDLG m_pd;

private:
    // New blocks for a printer and its settings, in place of the old ones.
    bool TakePrinter(const std::string& printer, const PrinterSettings* settings);

    BOOL setupOnly_;
    CWnd* parent_;
};

// What a print job needs to know: its dialog (owned), whether it prints
// without asking, and the page being printed.
class CPrintInfo
{
public:
    CPrintInfo();
    // Deletes the dialog and the printer context left in it.
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE; // print without the dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CString m_strPageDesc;
};
