#pragma once
// A bitmap loaded from the program's resources with a palette made from its
// own colour table, so that a bitmap of 256 colours or fewer shows its true
// colours on a palette display. One colour of the table can be replaced on
// loading by the system's button face, so that a background blends into
// buttons and dialogs.

#include "platform/framework/Gdi.h"

class CWzdBitmap : public CBitmap
{
    DECLARE_DYNAMIC(CWzdBitmap)
public:
    CWzdBitmap();
    ~CWzdBitmap() override; // deletes the palette, then the bitmap

    // Loads the bitmap resource of that id; with replaceColour, every entry
    // of its colour table equal to colour takes the button face's colour.
    // The resource itself is never written; one shorter than its header
    // says loads nothing (DibFits).
    void LoadDibResource(UINT resourceId, bool replaceColour, COLORREF colour);

    LONG width = 0;              // pixels
    LONG height = 0;             // as the bitmap's header has it (negative: rows top-down)
    CPalette* palette = nullptr; // owned; none until a load makes one
};
