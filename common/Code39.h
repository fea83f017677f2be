#pragma once
// Code 39 bar codes: a text drawn as bars into a rectangle of a device
// context, in one of four orientations. Bars only: no quiet zone, no check
// character, no human-readable line.

#include "platform/framework/DeviceContext.h"

#include <string>

// Draws text as a Code 39 symbol filling rect (logical units) at angle
// degrees, its bars in barColour. Lower-case letters are drawn as capitals,
// a "*" in the text with the start and stop pattern, and a character
// outside the set adds only its gap. The context's background colour is as
// it was afterwards.
void DrawCode39(CDC* dc, const RECT& rect, const std::string& text, int angle, COLORREF barColour);

// out = in with each coordinate multiplied by factor.
void ScaleRect(int factor, const RECT& in, RECT& out);

// The elements of text's symbol, one letter per bar or space: "b" narrow
// bar, "B" wide bar, "w" narrow space, "W" wide space.
std::string Code39Elements(const std::string& text);
// The orientation (0 to 3) that an angle in degrees gives.
int Code39Orientation(int angle);
