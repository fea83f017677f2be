#pragma once
// The clipboard, whose data travels in movable memory blocks
// (GlobalMemory.h). Only plain text (CF_TEXT: program text ending in a NUL)
// is held; the backend gives the clipboard to the desktop (the FLTK
// backend: as UTF-8) or keeps it in memory (headless).
//
//   if (OpenClipboard(nullptr)) {
//       EmptyClipboard();
//       HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
//       ... copy the text with its NUL through GlobalLock / GlobalUnlock ...
//       if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
//       CloseClipboard();
//   }

#include "platform/framework/GlobalMemory.h"
#include "platform/framework/WinTypes.h"

constexpr UINT CF_TEXT = 1;

// The clipboard belongs to one opener at a time; owner may be null.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Hands the block to the clipboard, which then owns it (the caller must
// not free it); null when the clipboard is not open, the format is not
// CF_TEXT or the clipboard refuses the data (the caller keeps the block).
HANDLE SetClipboardData(UINT format, HGLOBAL data);
// The clipboard's text as a block that the clipboard owns (valid until the
// clipboard is closed); null when it holds no text.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
