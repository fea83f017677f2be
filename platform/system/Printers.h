#pragma once
// The printers of the printing system (CUPS): which there are, which is the
// default, what paper and print qualities each offers, the settings a user
// has made his own defaults, and handing a finished document to a printer.
//
// The printing system's own per-user defaults are used (its lpoptions file
// under $HOME), so that every program of the user sees the same choice.
// Printer names are the queue names; descriptive texts are program text
// (Windows-1252). Sizes are in hundredths of a millimetre.

#include <chrono>
#include <string>
#include <vector>

struct PaperSize
{
    std::string name; // the printing system's media name, e.g. "iso_a4_210x297mm"
    int width = 0;    // of the sheet as it is fed (portrait)
    int length = 0;
    int left = 0; // margins the printer cannot print on
    int right = 0;
    int top = 0;
    int bottom = 0;
    int PrintableWidth() const { return width - left - right; }
    int PrintableLength() const { return length - top - bottom; }
};

struct PrinterDescription
{
    std::string name;
    std::string info; // the printer's description, may be empty
    std::string location;
    std::string makeAndModel;
    bool isDefault = false;
};

// Print quality in the printing system's terms.
enum class PrintQuality
{
    None = 0,
    Draft = 3,
    Normal = 4,
    High = 5
};

struct PrinterCapabilities
{
    std::vector<PaperSize> papers; // the named sizes it takes
    bool customPaper = false;      // any size within the limits below
    int customMinWidth = 0, customMinLength = 0;
    int customMaxWidth = 0, customMaxLength = 0;
    std::vector<PrintQuality> qualities; // offered print qualities
    std::vector<int> resolutions;        // offered resolutions in dots per inch
    // Whether a user can choose how well it prints.
    bool HasQualityChoice() const { return qualities.size() > 1 || resolutions.size() > 1; }
    bool Supports(PrintQuality q) const;
    bool SupportsResolution(int dpi) const;
};

// What a job on the printer gets unless it says otherwise: the printer's
// defaults with the user's own defaults over them.
struct PrinterSettings
{
    PaperSize paper; // name empty: the printer states no paper
    bool landscape = false;
    PrintQuality quality = PrintQuality::None;
    int resolution = 0; // dots per inch, 0: not stated
};

// The printers, in the printing system's order; empty when there are none or
// the printing system cannot be reached (LastPrinterError says why).
std::vector<PrinterDescription> ListPrinters();
// The user's default printer (his own choice first, then the system's); empty
// when there is none.
std::string DefaultPrinterName();
// False when there is no printer of that name.
bool FindPrinter(const std::string& name, PrinterDescription& printer);

bool GetPrinterCapabilities(const std::string& name, PrinterCapabilities& capabilities);
bool GetPrinterSettings(const std::string& name, PrinterSettings& settings);
// Makes settings the user's defaults for the printer; a value equal to the
// printer's own default is not stored, so the user follows the printer's.
bool SavePrinterSettings(const std::string& name, const PrinterSettings& settings);

// The paper of that media name on the printer: one of its sizes, or any size
// the name spells out (custom sizes get the margins of its default paper).
bool FindPaperSize(const std::string& printer, const std::string& mediaName, PaperSize& paper);
// A media name for a custom sheet, e.g. "custom_100x150mm_100x150mm".
std::string CustomPaperName(int width, int length);

// A print job: made on the printer, then given its document, which the
// printer prints once it has come whole; a job may be cancelled until then.
//
// A job of that title, to be printed on the paper and in the quality of
// settings; gives the job's number, 0 on failure.
int CreatePrintJob(const std::string& printer, const std::string& title, const PrinterSettings& settings);
// Sends the file as the job's one document, of the given format (a MIME
// type, e.g. "application/pdf"). False when the server does not take it: the
// job is gone (cancelled or lost by the server), or the server does not
// answer or closes the connection without an answer.
bool SendPrintDocument(const std::string& printer, int job, const std::string& filePath, const std::string& format);
bool CancelPrintJob(const std::string& printer, int job);

// Every call that reaches the print server gives up when the server has not
// answered within the time limit (10 s): it fails with "The print server
// does not answer." (PrintServerDidNotAnswer), and for the length of the
// limit after that every call fails so at once, so that a task of several
// calls ends within the limit too. Tests lower the limit; setting it forgets
// a server that did not answer.
void SetPrintServerTimeLimit(std::chrono::milliseconds limit);
// Whether the last failure was a print server that did not answer in time.
bool PrintServerDidNotAnswer();

// The printing system's text for the last failure of these functions.
std::string LastPrinterError();

// The printing system's library is loaded when one of these functions is
// first used; without it they answer as a printing system without printers.
// Tests name another library file here (one that does not exist stands for a
// machine without the printing system), the empty name the usual one; it is
// loaded at the next use.
void UsePrintingSystemLibrary(const std::string& file);
