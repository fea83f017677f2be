#include "platform/drawing/PrinterSurface.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

// Paper the printer states nothing about: A4 without margins.
PaperSize PaperAsPrinted(const PrinterSettings& settings)
{
    PaperSize p = settings.paper;
    if (p.width <= 0 || p.length <= 0) {
        p = PaperSize();
        p.name = "iso_a4_210x297mm";
        p.width = 21000;
        p.length = 29700;
    }
    if (settings.landscape) {
        // Turned a quarter anticlockwise: the sheet's left edge comes to the foot.
        PaperSize t = p;
        t.width = p.length;
        t.length = p.width;
        t.left = p.top;
        t.right = p.bottom;
        t.top = p.right;
        t.bottom = p.left;
        p = t;
    }
    return p;
}

double Points(int hundredthsOfMm)
{
    return hundredthsOfMm * 72.0 / 2540.0;
}
int Dots(int hundredthsOfMm, int dpi)
{
    return static_cast<int>(static_cast<long long>(hundredthsOfMm) * dpi / 2540);
}

SurfaceCaps CapsOf(const PaperSize& p, int dpi)
{
    SurfaceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.widthPixels = Dots(p.PrintableWidth(), dpi);
    caps.heightPixels = Dots(p.PrintableLength(), dpi);
    caps.pixelsPerInchX = dpi;
    caps.pixelsPerInchY = dpi;
    caps.bitsPerPixel = 24;
    caps.physicalWidth = Dots(p.width, dpi);
    caps.physicalHeight = Dots(p.length, dpi);
    caps.physicalOffsetX = Dots(p.left, dpi);
    caps.physicalOffsetY = Dots(p.top, dpi);
    return caps;
}

} // namespace

PrinterSurface::Pdf PrinterSurface::NewPdf(const PrinterSettings& settings)
{
    Pdf pdf{PaperAsPrinted(settings), (std::filesystem::temp_directory_path() / "quillmark-print-XXXXXX").string(),
            nullptr};
    const int fd = ::mkstemp(&pdf.file[0]);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot make a file for the printed pages");
    ::close(fd);
    pdf.target = cairo_pdf_surface_create(pdf.file.c_str(), Points(pdf.paper.width), Points(pdf.paper.length));
    if (cairo_surface_status(pdf.target) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf.target);
        std::remove(pdf.file.c_str());
        throw std::runtime_error("cannot write the printed pages");
    }
    return pdf;
}

PrinterSurface::PrinterSurface(const std::string& printer, const PrinterSettings& settings, int dotsPerInch)
    : PrinterSurface(printer, settings, dotsPerInch, NewPdf(settings))
{}

PrinterSurface::PrinterSurface(const std::string& printer, const PrinterSettings& settings, int dotsPerInch, Pdf pdf)
    : CairoSurface(pdf.target, CapsOf(pdf.paper, dotsPerInch), 72.0 / dotsPerInch), printer_(printer),
      settings_(settings), paper_(pdf.paper), file_(pdf.file)
{
    cairo_surface_destroy(pdf.target); // CairoSurface holds its own reference
    // Device units are dots from the printable area's top left corner.
    cairo_identity_matrix(Context());
    cairo_translate(Context(), Points(paper_.left), Points(paper_.top));
    cairo_scale(Context(), 72.0 / dotsPerInch, 72.0 / dotsPerInch);
}

PrinterSurface::~PrinterSurface()
{
    // A document never ended is dropped, as AbortDoc drops it.
    if (started_ && !finished_)
        AbortDoc();
    Finish();
    std::remove(file_.c_str());
}

void PrinterSurface::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    cairo_surface_finish(Target());
}

int PrinterSurface::StartDoc(const std::string& documentName, const std::string& output)
{
    if (started_ || finished_)
        return -1;
    if (output.empty()) {
        // The job is the printer's from the start; its pages come at EndDoc.
        job_ = CreatePrintJob(printer_, documentName, settings_);
        if (job_ == 0)
            return -1;
    }
    started_ = true;
    documentName_ = documentName;
    output_ = output;
    return output.empty() ? job_ : 1;
}

int PrinterSurface::StartPage()
{
    if (!started_ || finished_ || pageOpen_)
        return -1;
    pageOpen_ = true;
    return 1;
}

int PrinterSurface::EndPage()
{
    if (!pageOpen_)
        return -1;
    pageOpen_ = false;
    cairo_show_page(Context());
    return cairo_surface_status(Target()) == CAIRO_STATUS_SUCCESS ? 1 : -1;
}

int PrinterSurface::EndDoc()
{
    if (!started_ || finished_)
        return -1;
    if (pageOpen_)
        EndPage();
    Finish();
    if (!output_.empty()) {
        if (cairo_surface_status(Target()) != CAIRO_STATUS_SUCCESS)
            return -1;
        std::error_code error;
        std::filesystem::copy_file(file_, output_, std::filesystem::copy_options::overwrite_existing, error);
        return error ? -1 : 1;
    }
    // Pages that could not be written (the temporary folder full), or a
    // server that lost the job meanwhile (cancelled, gone with the server it
    // was made on, its printer removed) or does not answer: the pages have
    // not reached the printer, and the job must not wait there for them.
    if (cairo_surface_status(Target()) != CAIRO_STATUS_SUCCESS ||
        !SendPrintDocument(printer_, job_, file_, "application/pdf")) {
        CancelPrintJob(printer_, job_);
        return -1;
    }
    return job_;
}

int PrinterSurface::AbortDoc()
{
    if (!started_ || finished_)
        return -1;
    pageOpen_ = false;
    Finish();
    // The job goes with its pages; one the server no longer answers for has
    // no pages and never prints.
    if (output_.empty())
        CancelPrintJob(printer_, job_);
    return 1;
}
