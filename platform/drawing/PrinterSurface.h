#pragma once
// A printer's pages: each page is a page of a PDF document of the printer's
// paper (turned for landscape), and the drawable area is the paper's
// printable area, so device (0, 0) is the printable area's top left corner.
// StartDoc makes the printer's job, named after the document (unless it
// names an output file to write instead), EndDoc hands it the pages (and
// cancels it when they cannot be written or do not reach it), AbortDoc drops
// it with them.

#include "platform/drawing/CairoSurface.h"
#include "platform/system/Printers.h"

#include <string>

class PrinterSurface : public CairoSurface
{
public:
    // dotsPerInch is the device unit (the printer's resolution, or 600).
    PrinterSurface(const std::string& printer, const PrinterSettings& settings, int dotsPerInch);
    ~PrinterSurface() override;

    int StartDoc(const std::string& documentName, const std::string& output) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    int AbortDoc() override;

    const std::string& Printer() const { return printer_; }
    const PrinterSettings& Settings() const { return settings_; }
    // The paper as printed (landscape: turned), in hundredths of a millimetre.
    const PaperSize& Paper() const { return paper_; }
    // The printer's job that StartDoc made (0: none).
    int JobId() const { return job_; }

private:
    struct Pdf
    {
        PaperSize paper; // as printed
        std::string file;
        cairo_surface_t* target; // one reference, handed to CairoSurface
    };
    static Pdf NewPdf(const PrinterSettings& settings);
    PrinterSurface(const std::string& printer, const PrinterSettings& settings, int dotsPerInch, Pdf pdf);
    // Ends the PDF document: the file is then complete.
    void Finish();

    std::string printer_;
    PrinterSettings settings_;
    PaperSize paper_;
    std::string file_; // the PDF being written
    std::string documentName_;
    std::string output_;
    bool started_ = false;
    bool pageOpen_ = false;
    bool finished_ = false;
    int job_ = 0;
};
