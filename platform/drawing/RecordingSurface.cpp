/*
 * Records every drawing and document call as a RecordedOperation, in call order, without drawing
 * anything. Fills, Texts and Blits return copies of one kind of operation, filtered from that
 * list. The document calls check no state and report success: most return 1, while StartDoc
 * returns a new job number each time.
 */
#include "platform/drawing/RecordingSurface.h"

// Sets only the size and resolution; every other caps field keeps its SurfaceCaps default.
RecordingSurface::RecordingSurface(int widthPixels, int heightPixels, int pixelsPerInch)
{
    caps_.widthPixels = widthPixels;
    caps_.heightPixels = heightPixels;
    caps_.pixelsPerInchX = pixelsPerInch;
    caps_.pixelsPerInchY = pixelsPerInch;
}

RecordingSurface::RecordingSurface(const SurfaceCaps& caps) : caps_(caps)
{}

void RecordingSurface::Fill(const FillRequest& request)
{
    RecordedOperation op;
    op.kind = RecordedOperation::Fill;
    // The request is stored as a copy, so the caller's object need not outlive the recording.
    op.fill = request;
    operations_.push_back(std::move(op));
}

void RecordingSurface::Text(const TextRequest& request)
{
    RecordedOperation op;
    op.kind = RecordedOperation::Text;
    op.text = request;
    operations_.push_back(std::move(op));
}

void RecordingSurface::Blit(const BlitRequest& request)
{
    RecordedOperation op;
    op.kind = RecordedOperation::Blit;
    op.blit = request;
    operations_.push_back(std::move(op));
}

int RecordingSurface::StartDoc(const std::string& documentName, const std::string& output)
{
    RecordedOperation op;
    op.kind = RecordedOperation::StartDoc;
    op.documentName = documentName;
    op.output = output;
    operations_.push_back(std::move(op));
    // The post-increment returns the current number and advances it, so successive StartDocs get
    // distinct numbers.
    return nextJob_++;
}

namespace {
// Builds an operation that carries only its kind, for calls with no arguments.
RecordedOperation Marker(RecordedOperation::Kind kind)
{
    RecordedOperation op;
    op.kind = kind;
    return op;
}
} // namespace

int RecordingSurface::StartPage()
{
    // A page is recorded even with no StartDoc before it, since nothing is checked.
    operations_.push_back(Marker(RecordedOperation::StartPage));
    return 1;
}

int RecordingSurface::EndPage()
{
    operations_.push_back(Marker(RecordedOperation::EndPage));
    return 1;
}

int RecordingSurface::EndDoc()
{
    operations_.push_back(Marker(RecordedOperation::EndDoc));
    return 1;
}

int RecordingSurface::AbortDoc()
{
    operations_.push_back(Marker(RecordedOperation::AbortDoc));
    return 1;
}

unsigned RecordingSurface::RealizePalette(const PaletteHandle* palette)
{
    RecordedOperation op = Marker(RecordedOperation::RealizePalette);
    // A null palette is recorded with an empty entry list.
    if (palette)
        op.palette = palette->entries;
    operations_.push_back(std::move(op));
    // The operation is recorded first; the result is whatever the base class gives.
    return DrawingSurface::RealizePalette(palette);
}

std::vector<FillRequest> RecordingSurface::Fills() const
{
    std::vector<FillRequest> fills;
    // Keeps recorded order; an empty vector when no fill was recorded.
    for (const auto& op : operations_)
        if (op.kind == RecordedOperation::Fill)
            fills.push_back(op.fill);
    return fills;
}

std::vector<TextRequest> RecordingSurface::Texts() const
{
    std::vector<TextRequest> texts;
    for (const auto& op : operations_)
        if (op.kind == RecordedOperation::Text)
            texts.push_back(op.text);
    return texts;
}

std::vector<BlitRequest> RecordingSurface::Blits() const
{
    std::vector<BlitRequest> blits;
    for (const auto& op : operations_)
        if (op.kind == RecordedOperation::Blit)
            blits.push_back(op.blit);
    return blits;
}
