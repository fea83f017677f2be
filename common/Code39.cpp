/*
 * Turns a text into a string of bar and space letters, then draws it. Code39Elements puts the
 * start/stop pattern around the characters' patterns, with a narrow gap after each one except the
 * last. Code39Orientation picks one of four directions from an angle. DrawCode39 moves a position
 * along the element string and fills one rectangle for each bar, while spaces only move the
 * position on.
 */
#include "common/Code39.h"

#include <cstring>

namespace {

// A symbol character and its bar and space letters.
struct Pattern
{
    char character;
    const char* elements;
};

// The published patterns, bars and spaces alternating from a bar.
constexpr Pattern patterns[] = {
    {'0', "bwbWBwBwb"}, {'1', "BwbWbwbwB"}, {'2', "bwBWbwbwB"}, {'3', "BwBWbwbwb"}, {'4', "bwbWBwbwB"},
    {'5', "BwbWBwbwb"}, {'6', "bwBWBwbwb"}, {'7', "bwbWbwBwB"}, {'8', "BwbWbwBwb"}, {'9', "bwBWbwBwb"},
    {'A', "BwbwbWbwB"}, {'B', "bwBwbWbwB"}, {'C', "BwBwbWbwb"}, {'D', "bwbwBWbwB"}, {'E', "BwbwBWbwb"},
    {'F', "bwBwBWbwb"}, {'G', "bwbwbWBwB"}, {'H', "BwbwbWBwb"}, {'I', "bwBwbWBwb"}, {'J', "bwbwBWBwb"},
    {'K', "BwbwbwbWB"}, {'L', "bwBwbwbWB"}, {'M', "BwBwbwbWb"}, {'N', "bwbwBwbWB"}, {'O', "BwbwBwbWb"},
    {'P', "bwBwBwbWb"}, {'Q', "bwbwbwBWB"}, {'R', "BwbwbwBWb"}, {'S', "bwBwbwBWb"}, {'T', "bwbwBwBWb"},
    {'U', "BWbwbwbwB"}, {'V', "bWBwbwbwB"}, {'W', "BWBwbwbwb"}, {'X', "bWbwBwbwB"}, {'Y', "BWbwBwbwb"},
    {'Z', "bWBwBwbwb"}, {'-', "bWbwbwBwB"}, {'.', "BWbwbwBwb"}, {' ', "bWBwbwBwb"}, {'$', "bWbWbWbwb"},
    {'/', "bWbWbwbWb"}, {'+', "bWbwbWbWb"}, {'%', "bwbWbWbWb"}, {'*', "bWbwBwBwb"},
};

const char* PatternOf(char c)
{
    // The table holds capitals only, so lower-case letters are looked up as capitals.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const Pattern& p : patterns)
        if (p.character == c)
            return p.elements;
    // An unknown character gets no pattern, so Code39Elements adds only its gap.
    return "";
}

} // namespace

std::string Code39Elements(const std::string& text)
{
    // The start pattern and a gap come first, and each character is followed by a gap; the stop
    // pattern closes the string with no gap after it.
    std::string elements = PatternOf('*');
    elements += 'w';
    for (char c : text) {
        elements += PatternOf(c);
        elements += 'w';
    }
    elements += PatternOf('*');
    return elements;
}

int Code39Orientation(int angle)
{
    // Examples: 400 gives 40, so 0; 180 gives 2; -90 stays -90 and falls through every range, so
    // 3.
    const int a = angle % 360; // keeps the sign of the angle
    if (a >= -45 && a < 45)
        return 0;
    if (a >= 45 && a < 135)
        return 1;
    if (a >= 135 && a < 225)
        return 2;
    return 3;
}

void DrawCode39(CDC* dc, const RECT& rect, const std::string& text, int angle, COLORREF barColour)
{
    // The colour is read before any bar is filled so that it can be put back at the end.
    const COLORREF background = dc->GetBkColor();
    const int orientation = Code39Orientation(angle);
    const std::string elements = Code39Elements(text);

    // Positions in hundredths of a logical unit; 16 narrow units a character.
    const long long length = static_cast<long long>(text.size()) + 2;
    // Example: "AB" gives length 4, or 64 narrow units; a rect 320 wide gives narrow = 32000/64 =
    // 500 hundredths (5 units) and wide 1500.
    const long long narrow = (static_cast<long long>(rect.right - rect.left) * 100) / (length * 16);
    const long long wide = 3 * narrow;
    const long long L = rect.left, T = rect.top, H = rect.bottom - rect.top;
    // Horizontal orientations step along x from the left edge, and vertical ones along y from the
    // top edge.
    long long p = (orientation == 0 || orientation == 2) ? L * 100 : T * 100;

    for (char e : elements) {
        const long long width = (e == 'b' || e == 'w') ? narrow : wide;
        if (e == 'b' || e == 'B') {
            RECT bar{};
            // In 0, p moves right and bars span H down from T. In 1, p moves up and bars run H to
            // the right of L. In 2, p moves left and bars rise H above T. In 3, p moves down and
            // bars run H to the left of L.
            switch (orientation) {
            case 0: bar = RECT{LONG(p / 100), LONG(T), LONG((p + width) / 100), LONG(T + H)}; break;
            case 1: bar = RECT{LONG(L), LONG((p - width) / 100), LONG(L + H), LONG(p / 100)}; break;
            case 2: bar = RECT{LONG((p - width) / 100), LONG(T - H), LONG(p / 100), LONG(T)}; break;
            default: bar = RECT{LONG(L - H), LONG(p / 100), LONG(L), LONG((p + width) / 100)}; break;
            }
            dc->FillSolidRect(&bar, barColour);
        }
        // Spaces move p as bars do, but nothing is filled for them.
        p += (orientation == 0 || orientation == 3) ? width : -width;
    }
    dc->SetBkColor(background);
}

void ScaleRect(int factor, const RECT& in, RECT& out)
{
    out.left = factor * in.left;
    out.top = factor * in.top;
    out.right = factor * in.right;
    out.bottom = factor * in.bottom;
}
