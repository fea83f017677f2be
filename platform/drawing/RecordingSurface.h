#pragma once
// A surface that keeps every operation, with its logical and device
// coordinates, for tests to compare with what should have been drawn.
// Text keeps its font and the advance of each character, so a recording
// says where every character went.

#include "platform/drawing/Surface.h"

#include <string>
#include <vector>

struct RecordedOperation
{
    enum Kind
    {
        Fill,
        Text,
        Blit,
        StartDoc,
        StartPage,
        EndPage,
        EndDoc,
        AbortDoc,
        RealizePalette
    };
    Kind kind = Fill;
    FillRequest fill;                  // Fill
    TextRequest text;                  // Text
    BlitRequest blit;                  // Blit
    std::string documentName;          // StartDoc
    std::string output;                // StartDoc
    std::vector<PALETTEENTRY> palette; // RealizePalette
};

class RecordingSurface : public DrawingSurface
{
public:
    // A display of 96 pixels per inch by default; a printer's caps make a
    // recording printer.
    explicit RecordingSurface(int widthPixels = 1920, int heightPixels = 1080, int pixelsPerInch = 96);
    explicit RecordingSurface(const SurfaceCaps& caps);

    SurfaceCaps Caps() const override { return caps_; }
    void Fill(const FillRequest& request) override;
    void Text(const TextRequest& request) override;
    void Blit(const BlitRequest& request) override;
    int StartDoc(const std::string& documentName, const std::string& output) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    int AbortDoc() override;
    unsigned RealizePalette(const PaletteHandle* palette) override;

    const std::vector<RecordedOperation>& Operations() const { return operations_; }
    // The operations of one kind, in order.
    std::vector<FillRequest> Fills() const;
    std::vector<TextRequest> Texts() const;
    std::vector<BlitRequest> Blits() const;
    void Clear() { operations_.clear(); }

private:
    SurfaceCaps caps_;
    std::vector<RecordedOperation> operations_;
    int nextJob_ = 1;
};
