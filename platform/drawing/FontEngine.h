#pragma once
// Fonts for drawing: a face name resolved through fontconfig to a font file,
// measured with FreeType at a size in device pixels. Measuring is the same
// on every surface, so a recording of a page has the widths the page has.
//
// Faces: "Arial" resolves to Liberation Sans (the same widths); the
// dialogs' "MS Sans Serif" and "MS Shell Dlg" to the face the real windows
// show; any other name to what fontconfig makes of it.
//
// Metrics are the face's own: ascent and descent from its Windows metrics,
// each rounded at the pixel size; advance widths rounded per character, with
// no kerning; the average character width is the weighted average of the
// lower-case letters and the blank (the classic definition), which some
// fonts' stored average no longer follows.

#include <array>
#include <memory>
#include <string>

struct FontFace;

struct FontMetrics
{
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0; // height - em
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// A face at one size in device pixels. Lives until the process ends.
class DeviceFont
{
public:
    DeviceFont(FontFace* face, std::string requested, int weight, bool italic, int emPixels);

    const std::string& RequestedFace() const { return requested_; }
    const std::string& Family() const; // the face found, e.g. "Liberation Sans"
    int EmPixels() const { return em_; }
    int Weight() const { return weight_; }
    bool Italic() const { return italic_; }
    const FontMetrics& Metrics() const { return metrics_; }
    // Advance width in pixels of a character of the program's code page.
    int Advance(unsigned char c) const { return advances_[c]; }
    int TextWidth(const std::string& text) const;
    // The face's glyph for a character of the program's code page.
    unsigned GlyphIndex(unsigned char c) const { return glyphs_[c]; }
    FontFace* Face() const { return face_; }

private:
    FontFace* face_;
    std::string requested_;
    int weight_;
    bool italic_;
    int em_;
    FontMetrics metrics_;
    std::array<int, 256> advances_{};
    std::array<unsigned, 256> glyphs_{};
};

// The face named (weight 400 normal, 700 bold) at emPixels pixels per em.
const DeviceFont& FindDeviceFont(const std::string& faceName, int weight, bool italic, int emPixels);
// The em size whose cell height (ascent + descent) is closest to cellPixels.
int EmForCellHeight(const std::string& faceName, int weight, bool italic, int cellPixels);

// For drawing with cairo: the face as a cairo font face (cairo_font_face_t*),
// owned by the font engine.
void* CairoFontFace(FontFace* face);
