#pragma once
// The framework's printer functions, over the printing system's printers
// (platform/system/Printers.h):
//
//   HANDLE printer;
//   OpenPrinter(name, &printer, &defaults);        // PRINTER_ALL_ACCESS
//   GetPrinter(printer, 2, nullptr, 0, &needed);   // the size first
//   GetPrinter(printer, 2, buffer, needed, &needed);
//   DocumentProperties(nullptr, printer, name, devMode, devMode, DM_IN_BUFFER | DM_OUT_BUFFER);
//   SetPrinter(printer, 2, buffer, 0);             // the user's defaults
//   ClosePrinter(printer);
//
// A device mode describes how a job prints: orientation, paper and print
// quality. dmFields says which members hold a value. As a printer's own
// settings (DocumentProperties with DM_OUT_BUFFER) it also says what the
// printer lets a user change: DM_PAPERWIDTH and DM_PAPERLENGTH when it takes
// any paper size, DM_PRINTQUALITY when its print quality can be chosen.
// dmFormName holds the printing system's name for the paper.
//
// SetPrinter stores the settings as the user's own defaults for the printer
// (the printing system's per-user defaults), so later jobs of this and other
// programs start from them.

#include "platform/framework/GlobalMemory.h"
#include "platform/framework/WinTypes.h"

#include <cerrno>
#include <string>

struct PaperSize;
struct PrinterSettings;

using LPSTR = char*;
using LPTSTR = char*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using SHORT = std::int16_t;

constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// dmFields.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_FORMNAME = 0x00010000;

constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;

// dmPaperSize.
constexpr SHORT DMPAPER_LETTER = 1;
constexpr SHORT DMPAPER_LEGAL = 5;
constexpr SHORT DMPAPER_A3 = 8;
constexpr SHORT DMPAPER_A4 = 9;
constexpr SHORT DMPAPER_A5 = 11;
constexpr SHORT DMPAPER_USER = 256;

// dmPrintQuality: a resolution in dots per inch, or one of these.
constexpr SHORT DMRES_DRAFT = -1;
constexpr SHORT DMRES_LOW = -2;
constexpr SHORT DMRES_MEDIUM = -3;
constexpr SHORT DMRES_HIGH = -4;

// DocumentProperties modes.
constexpr DWORD DM_OUT_BUFFER = 2;
constexpr DWORD DM_IN_PROMPT = 4;
constexpr DWORD DM_IN_BUFFER = 8;

constexpr DWORD PRINTER_ACCESS_USE = 0x00000008;
constexpr DWORD PRINTER_ACCESS_ADMINISTER = 0x00000004;
constexpr DWORD PRINTER_ALL_ACCESS = 0x000F000C;

struct DEVMODE
{
    char dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    WORD dmSize = sizeof(DEVMODE);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    SHORT dmOrientation = 0;
    SHORT dmPaperSize = 0;
    SHORT dmPaperLength = 0; // tenths of a millimetre
    SHORT dmPaperWidth = 0;
    SHORT dmScale = 100;
    SHORT dmCopies = 1;
    SHORT dmDefaultSource = 0;
    SHORT dmPrintQuality = 0;
    SHORT dmColor = 0;
    SHORT dmDuplex = 0;
    SHORT dmYResolution = 0;
    SHORT dmTTOption = 0;
    SHORT dmCollate = 0;
    char dmFormName[CCHFORMNAME] = {};
};
using LPDEVMODE = DEVMODE*;
using PDEVMODE = DEVMODE*;

struct PRINTER_DEFAULTS
{
    LPSTR pDatatype = nullptr;
    LPDEVMODE pDevMode = nullptr;
    DWORD DesiredAccess = 0;
};

// Level 2 printer information. GetPrinter puts the texts and the device mode
// in the caller's buffer, after the structure.
struct PRINTER_INFO_2
{
    LPSTR pServerName;
    LPSTR pPrinterName;
    LPSTR pShareName;
    LPSTR pPortName;
    LPSTR pDriverName;
    LPSTR pComment;
    LPSTR pLocation;
    LPDEVMODE pDevMode;
    LPSTR pSepFile;
    LPSTR pPrintProcessor;
    LPSTR pDatatype;
    LPSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};

// An open printer is a handle that ClosePrinter releases. False (last error
// set) when there is no printer of that name.
BOOL OpenPrinter(LPCTSTR printerName, HANDLE* printer, PRINTER_DEFAULTS* defaults);
BOOL ClosePrinter(HANDLE printer);
// Level 2 only. With a buffer too small (or none) it sets needed, answers
// FALSE and sets the last error to ERROR_INSUFFICIENT_BUFFER.
BOOL GetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
// Level 2 only: stores the information's device mode as the user's defaults
// for the printer. Nothing else of the information can be changed here.
BOOL SetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD command);
// mode 0: the size of a device mode. DM_OUT_BUFFER: fills output with the
// printer's current settings, with (DM_IN_BUFFER) the fields of input that
// are set merged in; input and output may be one device mode. Answers IDOK,
// or a negative value on failure. window is ignored (nothing is shown).
LONG DocumentProperties(HWND window, HANDLE printer, LPSTR deviceName, PDEVMODE output, PDEVMODE input, DWORD mode);

// The broadcast that tells every top-level window of the program that a
// printer's settings changed (WM_DEVMODECHANGE, lParam the device name):
// each open dialog's ON_WM_DEVMODECHANGE handler runs at once.
constexpr UINT WM_DEVMODECHANGE = 0x001B;
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
extern const HWND HWND_BROADCAST;
LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result);

// Last errors of these functions (the system's error numbers, so that
// FormatSystemMessage has a text for each).
constexpr DWORD ERROR_INVALID_PRINTER_NAME = ENOENT;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = ERANGE;
constexpr DWORD ERROR_INVALID_HANDLE = EBADF;
constexpr DWORD ERROR_INVALID_LEVEL = EINVAL;
constexpr DWORD ERROR_PRINTER_FAILURE = EIO;

// The port name of a printer (its address at the local print server), as
// PRINTER_INFO_2 and DEVNAMES give it.
std::string PrinterPortName(const std::string& printer);

// Between device modes and the printing system's settings, for the print
// dialog and printer device contexts.
// The device mode of a printer's settings.
void DevModeFromSettings(const std::string& printer, const PrinterSettings& settings, DEVMODE& devMode);
// The settings a device mode asks for on the printer: those of its fields
// that are set, over the printer's current settings. False when there is no
// such printer.
bool SettingsFromDevMode(const std::string& printer, const DEVMODE* devMode, PrinterSettings& settings);
