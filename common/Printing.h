#pragma once
// Printing: a printer's paper size and print quality, the application's
// default orientation, print jobs, and long texts and CSV tables printed as
// wrapped lines and fixed columns with page numbers.
//
//   CDC dc;
//   CPrintInfo info;
//   if (!StartPrintJob("", "", "", "Price list", info, dc, true, false)) return;
//   PrintText(dc, 120, text);                     // 12 points
//   PrintCsvTable(dc, 100, path, 3, widths, alignments, clips);
//   EndPrintJob(dc);
//
// The print functions work in MM_LOMETRIC (0.1 mm, y upward, so the page
// runs from y = 0 at the top down to minus its length) on the printable
// area, with a 5 mm margin left and right. Each leaves its last page open
// for the next one or for EndPrintJob. When the output takes more than one
// page, every page carries "Page n" centred at its foot.

#include "platform/framework/CString.h"
#include "platform/framework/DeviceContext.h"
#include "platform/framework/PrintDialog.h"

#include <string>

// Changes a printer's paper (width and length in tenths of a millimetre) and
// print quality (a resolution in dots per inch, or DMRES_DRAFT...) for this
// user; 0 leaves a value as it is. False when the printer cannot be opened
// or takes neither custom paper sizes nor a choice of quality, or the change
// cannot be stored. The program's windows hear of the change
// (WM_DEVMODECHANGE).
bool SetPrinterPaper(LPCTSTR deviceName, WORD paperWidth, WORD paperLength, WORD printQuality);

// The orientation of the application's printer settings, which later print
// dialogs start from; nothing when the application has no printer.
void SetDefaultPortrait();
void SetDefaultLandscape();

// Starts a job called documentName on dc. The printer: the one named by the
// three names unless the job is direct (info.m_bDirect) or a name is
// missing; else the context already in info's dialog; else the one the user
// picks in the print dialog (cancel: false, no message), or the
// application's printer without asking when setOrientation is set and the
// application has printer settings. setOrientation prints in landscape or
// portrait as landscape says. A context that cannot be made or a document
// that cannot start shows "Could not start print job." and gives false.
bool StartPrintJob(const CString& driverName, const CString& deviceName, const CString& portName,
                   const CString& documentName, CPrintInfo& info, CDC& dc, bool setOrientation, bool landscape);

// Prints text from the top of the current page as lines wrapped at blanks, in
// Arial at pointSize tenths of a point. An empty text starts no page.
void PrintText(CDC& dc, int pointSize, const std::string& text);

// Prints a CSV file as a table, one row per record, in columnCount columns:
// widths in percent of the printable width, alignments 0 left, 1 centre,
// 2 right, and clip flags (a clipped cell is cut at its column's edge); with
// no columns nothing is printed. False, after a message with the system's
// reason, when the file cannot be opened.
bool PrintCsvTable(CDC& dc, int pointSize, const CString& fileName, unsigned columnCount, const double* widths,
                   const int* alignments, const BYTE* clipFlags);

// Ends the current page and the job (aborts it when the page cannot end) and
// gives back the printer context, detached from dc. A job aborted so, or one
// that cannot end (its pages cannot be written, the print server lost it or
// does not answer), shows "Could not finish print job.".
HDC EndPrintJob(CDC& dc);
