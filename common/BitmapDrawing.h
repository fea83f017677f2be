#pragma once
// Drawing a bitmap at logical coordinates.

#include "platform/framework/DeviceContext.h"

// Copies the whole of bitmap onto dc with its top-left corner at (x, y)
// in dc's logical units: one bitmap pixel to one device pixel, rows going
// down the device whatever the mapping's y direction.
void DrawBitmap(int x, int y, CDC* dc, CBitmap* bitmap);
