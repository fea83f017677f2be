#pragma once
// Movable memory blocks, as the framework hands printer settings around
// (PRINTDLG's hDevMode and hDevNames): a handle owns a block of zeroed bytes
// until GlobalFree; GlobalLock gives its address.

#include "platform/framework/WinTypes.h"

#include <cstddef>

using HANDLE = void*;
// As a loaded resource's handle (Resources.h).
using HGLOBAL = const void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Every block is zeroed; null when size is 0 or memory runs out.
HGLOBAL GlobalAlloc(UINT flags, std::size_t size);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Null on success, as the original; a null handle is accepted.
HGLOBAL GlobalFree(HGLOBAL block);
