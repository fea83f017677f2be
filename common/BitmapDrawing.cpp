#include "common/BitmapDrawing.h"

void DrawBitmap(int x, int y, CDC* dc, CBitmap* bitmap)
{
    BITMAP info;
    bitmap->GetBitmap(&info);
    // The size as a signed logical extent: under a mapping whose y grows
    // upward the height is negative, so that the copy runs down the device
    // as the bitmap's rows do, and is not mirrored.
    POINT corners[2] = {{0, 0}, {info.bmWidth, info.bmHeight}};
    dc->DPtoLP(corners, 2);
    const LONG cx = corners[1].x - corners[0].x;
    const LONG cy = corners[1].y - corners[0].y;

    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(bitmap);
    memory.SetMapMode(dc->GetMapMode());
    POINT origin{0, 0};
    memory.DPtoLP(&origin);
    dc->BitBlt(x, y, cx, cy, &memory, origin.x, origin.y, SRCCOPY);
    memory.SelectObject(old);
}
