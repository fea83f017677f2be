#pragma once
// The clipboard and the movable memory blocks that carry data to and from
// it. Only plain text (CF_TEXT: program text ending in a NUL) is held; the
// backend gives the clipboard to the desktop (the FLTK backend: as UTF-8)
// or keeps it in memory (headless).
//
//   if (OpenClipboard(nullptr)) {
//       EmptyClipboard();
//       HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
//       ... copy the text with its NUL through GlobalLock / GlobalUnlock ...
//       if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
//       CloseClipboard();
//   }

#include "platform/framework/WinTypes.h"

#include <cstddef>

constexpr UINT CF_TEXT = 1;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;
using HANDLE = void*;
using SIZE_T = std::size_t;

// A block of bytes; null when it cannot be had. Lock gives its bytes
// (null for a bad block), Unlock ends that; Free releases it and gives null.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);

// The clipboard belongs to one opener at a time; owner may be null.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Hands the block to the clipboard, which then owns it (the caller must
// not free it); null when the clipboard is not open, the format is not
// CF_TEXT or the clipboard refuses the data (the caller keeps the block).
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's text as a block that the clipboard owns (valid until the
// clipboard is closed); null when it holds no text.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
