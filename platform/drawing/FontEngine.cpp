/*
 * Turns a requested face name, weight and slant into a FreeType face chosen by fontconfig, and
 * builds DeviceFont objects that hold pixel metrics plus a glyph index and advance for each of the
 * 256 code-page bytes. One function-local FontEngine keeps three caches. faces_ owns the opened
 * faces, keyed by file and index. resolved_ maps a name, boldness and italic flag to a face.
 * fonts_ owns the DeviceFonts, keyed by name, exact weight, italic flag and em. Find goes through
 * Resolve, which goes through Load, so each file and index is opened once. CairoFontFace wraps a
 * face for cairo on first use.
 */
#include "platform/drawing/FontEngine.h"

#include "platform/system/CodePage.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

struct FontFace
{
    FT_Face ft = nullptr;
    std::string family;
    // Kept at 2048 when the file reports zero units per em, so Scale never divides by zero.
    int unitsPerEm = 2048;
    // Comes from the OS/2 table's Windows metrics, or from the hhea values when that table is
    // absent or gives zero for both.
    int winAscent = 0;
    int winDescent = 0;
    // Taken from the hhea Line_Gap when that table exists; otherwise FreeType's line height less
    // the ascender-to-descender span.
    int lineGap = 0;
    int hheaAscent = 0;
    int hheaDescent = 0; // positive below the baseline
    int maxAdvance = 0;
    // The weights sum to 1000, so dividing by 1000 gives a true weighted mean: if every advance
    // were 1000 units, the result would be 1000.
    double weightedAverage = 0; // font units
    // Made on the first CairoFontFace call; once it is set, destroying it also closes ft, so ft
    // must not be freed separately.
    cairo_font_face_t* cairo = nullptr;
};

namespace {

// Weights of the lower-case letters a-z and the blank in the classic
// average character width (per thousand).
constexpr int averageWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                    56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};

// The dialogs' own face names mean the face the real windows show.
std::string Substitute(const std::string& name)
{
    // The comparison ignores case, and an empty name also maps to the substitute; any other name
    // comes back unchanged, with its case kept.
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty() || lower == "ms sans serif" || lower == "ms shell dlg" || lower == "ms shell dlg 2" ||
        lower == "system")
        return "DejaVu Sans Condensed";
    return name;
}

// Unicode of each character of the program's code page.
unsigned CodePoint(unsigned char c)
{
    // Decodes the UTF-8 of one converted byte by hand, for 1 to 3 bytes. For example, C3 A9 gives
    // (3 << 6) | 0x29 = 233. An empty or 4-byte result yields '?'.
    const std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(c)));
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1)
        return b[0];
    if (utf8.size() == 2)
        return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    if (utf8.size() == 3)
        return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
    return '?';
}

// Font units to pixels, rounded half away from zero. For example, 1854 units at em 16 with 2048
// units per em gives 14.48, which rounds to 14.
int Scale(double units, int em, int unitsPerEm)
{
    return static_cast<int>(std::lround(units * em / unitsPerEm));
}

// The destroy callback attached to the cairo face's user data, so the FreeType face closes when
// cairo releases the face.
void ReleaseFtFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

// Only its address matters: it tags the user data slot.
cairo_user_data_key_t ftFaceKey;

class FontEngine
{
public:
    // If this throws, the function-local static stays unconstructed, and the next Engine() call
    // tries again.
    FontEngine()
    {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("FreeType cannot start");
        config_ = FcInitLoadConfigAndFonts();
        if (!config_)
            throw std::runtime_error("fontconfig cannot load its configuration");
    }

    ~FontEngine()
    {
        // DeviceFonts point into faces_, so they go first.
        fonts_.clear();
        for (auto& entry : faces_) {
            FontFace& face = *entry.second;
            if (face.cairo)
                cairo_font_face_destroy(face.cairo); // the FreeType face goes with it
            else
                FT_Done_Face(face.ft);
        }
        faces_.clear();
        // Cairo's font caches hold the last faces until they are reset.
        cairo_debug_reset_static_data();
        // The library goes last, because every face was opened from it.
        FT_Done_FreeType(library_);
        FcConfigDestroy(config_);
    }

    FontFace* Resolve(const std::string& requested, int weight, bool italic)
    {
        // Boldness is reduced to weight >= 600, so weights 600 and 700 share an entry. The name is
        // not substituted, so "System" and "MS Sans Serif" get separate entries that may point to
        // the same loaded face.
        const auto key = std::make_tuple(requested, weight >= 600, italic);
        auto found = resolved_.find(key);
        if (found != resolved_.end())
            return found->second;

        FcPattern* pattern = FcPatternCreate();
        const std::string family = Substitute(requested);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Configuration rules and then defaults must fill in the pattern before FcFontMatch can
        // rank fonts against it.
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config_, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            throw std::runtime_error("no font for " + requested);
        FcChar8* file = nullptr;
        int index = 0;
        FcChar8* matchedFamily = nullptr;
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
        // A match without a file becomes an empty path, which Load rejects by throwing.
        const std::string path = file ? reinterpret_cast<const char*>(file) : "";
        const std::string familyName = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "";
        // The strings point into match, so they are copied before it is destroyed.
        FcPatternDestroy(match);

        FontFace* face = Load(path, index, familyName);
        // When Load throws, nothing is cached, and a later call retries.
        resolved_[key] = face;
        return face;
    }

    const DeviceFont& Find(const std::string& requested, int weight, bool italic, int em)
    {
        // Unlike Resolve, this key uses the exact weight, so 600 and 700 become separate
        // DeviceFonts that share one FontFace.
        const auto key = std::make_tuple(requested, weight, italic, em);
        auto found = fonts_.find(key);
        if (found != fonts_.end())
            return *found->second;
        FontFace* face = Resolve(requested, weight, italic);
        auto font = std::make_unique<DeviceFont>(face, requested, weight, italic, em);
        // std::map nodes never move, so the returned reference stays valid as more fonts are
        // added.
        return *fonts_.emplace(key, std::move(font)).first->second;
    }

private:
    FontFace* Load(const std::string& path, int index, const std::string& family)
    {
        // Two names that resolve to the same file and index share one face.
        const auto key = std::make_pair(path, index);
        auto found = faces_.find(key);
        if (found != faces_.end())
            return found->second.get();
        auto face = std::make_unique<FontFace>();
        if (path.empty() || FT_New_Face(library_, path.c_str(), index, &face->ft) != 0)
            throw std::runtime_error("cannot open the font file " + path);
        FT_Face ft = face->ft;
        face->family = family;
        face->unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 2048;
        face->hheaAscent = ft->ascender;
        // FreeType gives the descender as a negative number; it is negated to keep the
        // positive-below-baseline convention.
        face->hheaDescent = -ft->descender;
        face->lineGap = ft->height - (ft->ascender - ft->descender);
        face->maxAdvance = ft->max_advance_width;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
            face->winAscent = os2->usWinAscent;
            face->winDescent = os2->usWinDescent;
        } else {
            face->winAscent = face->hheaAscent;
            face->winDescent = face->hheaDescent;
        }
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
        if (hhea)
            face->lineGap = hhea->Line_Gap;
        double sum = 0;
        for (int i = 0; i < 27; ++i) {
            // Entry 26 is the blank. A missing character maps to glyph 0, and a failed advance
            // lookup leaves 0.
            const FT_ULong c = i < 26 ? static_cast<FT_ULong>('a' + i) : ' ';
            FT_Fixed advance = 0;
            // FT_LOAD_NO_SCALE gives advances in font units, matching the other fields.
            FT_Get_Advance(ft, FT_Get_Char_Index(ft, c), FT_LOAD_NO_SCALE, &advance);
            sum += static_cast<double>(advance) * averageWeights[i];
        }
        face->weightedAverage = sum / 1000.0;
        // The raw pointer is taken before the unique_ptr moves into the map.
        FontFace* raw = face.get();
        faces_.emplace(key, std::move(face));
        return raw;
    }

    FT_Library library_ = nullptr;
    FcConfig* config_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    // Holds no ownership: these pointers point into faces_.
    std::map<std::tuple<std::string, bool, bool>, FontFace*> resolved_;
    std::map<std::tuple<std::string, int, bool, int>, std::unique_ptr<DeviceFont>> fonts_;

public:
    FT_Library Library() const { return library_; }
};

FontEngine& Engine()
{
    // Built on the first call and destroyed at process exit, so every DeviceFont and FontFace
    // lives until then.
    static FontEngine engine;
    return engine;
}

} // namespace

DeviceFont::DeviceFont(FontFace* face, std::string requested, int weight, bool italic, int emPixels)
    : face_(face), requested_(std::move(requested)), weight_(weight), italic_(italic), em_(std::max(emPixels, 1))
{
    const int upem = face->unitsPerEm;
    metrics_.ascent = Scale(face->winAscent, em_, upem);
    metrics_.descent = Scale(face->winDescent, em_, upem);
    // Ascent and descent are rounded separately. For example, win metrics of 1854 and 434 at em 16
    // with 2048 units per em give 14 + 3 = 17, while rounding the 2288-unit total would give 18.
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - em_);
    // The line gap is reduced by however much the Windows span exceeds the hhea span. For example,
    // a gap of 67 with a Windows span 100 units larger gives -33, which is clamped to 0.
    const int gap = face->lineGap - ((face->winAscent + face->winDescent) - (face->hheaAscent + face->hheaDescent));
    metrics_.externalLeading = std::max(0, Scale(gap, em_, upem));
    metrics_.aveCharWidth = Scale(face->weightedAverage, em_, upem);
    metrics_.maxCharWidth = Scale(face->maxAdvance, em_, upem);
    // Every byte gets an entry; a character the face lacks gets glyph 0 and that glyph's advance.
    for (int c = 0; c < 256; ++c) {
        const unsigned glyph = FT_Get_Char_Index(face->ft, CodePoint(static_cast<unsigned char>(c)));
        glyphs_[c] = glyph;
        FT_Fixed advance = 0;
        FT_Get_Advance(face->ft, glyph, FT_LOAD_NO_SCALE, &advance);
        advances_[c] = Scale(static_cast<double>(advance), em_, upem);
    }
}

const std::string& DeviceFont::Family() const
{
    return face_->family;
}

int DeviceFont::TextWidth(const std::string& text) const
{
    int width = 0;
    // The unsigned char cast makes bytes above 127 index entries 128 to 255 rather than negative
    // positions; an empty string gives 0.
    for (char c : text)
        width += advances_[static_cast<unsigned char>(c)];
    return width;
}

const DeviceFont& FindDeviceFont(const std::string& faceName, int weight, bool italic, int emPixels)
{
    // Clamping before the lookup makes em values 0 and -5 share the em-1 entry.
    return Engine().Find(faceName, weight, italic, std::max(emPixels, 1));
}

int EmForCellHeight(const std::string& faceName, int weight, bool italic, int cellPixels)
{
    const FontFace* face = Engine().Resolve(faceName, weight, italic);
    const double cellUnits = face->winAscent + face->winDescent;
    if (cellUnits <= 0)
        return std::max(cellPixels, 1);
    // For example, an 18-pixel cell with 2048 units per em and a 2288-unit Windows span gives
    // 16.11, which rounds to 16.
    return std::max(1, static_cast<int>(std::lround(cellPixels * face->unitsPerEm / cellUnits)));
}

void* CairoFontFace(FontFace* face)
{
    // The wrapper is created once and then reused; the engine's destructor destroys it.
    if (!face->cairo) {
        face->cairo = cairo_ft_font_face_create_for_ft_face(face->ft, 0);
        // Cairo may keep the face in its caches after we let it go; the
        // FreeType face is closed when cairo is done with it.
        cairo_font_face_set_user_data(face->cairo, &ftFaceKey, face->ft, ReleaseFtFace);
    }
    return face->cairo;
}
