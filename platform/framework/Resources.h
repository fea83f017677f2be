#pragma once
// The program's resources (bitmaps so far), built into the program and
// found by type and numeric id as on the original platform:
//
//   HRSRC found = FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(id), RT_BITMAP);
//   const void* data = LockResource(LoadResource(AfxGetResourceHandle(), found));
//
// A bitmap resource is the bitmap file without its file header: the
// information header, the colour table, the pixels. Resource data is
// read-only; nothing may write it.
//
// The build turns the .bmp files it is given into a table that registers
// itself when the program starts (cmake/BitmapResources.cmake).

#include "platform/framework/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct ResourceEntry
{
    UINT type; // RT_BITMAP's number
    UINT id;
    const unsigned char* data;
    std::size_t size;
};
using HRSRC = const ResourceEntry*;
using HGLOBAL = const void*;

inline LPCTSTR MAKEINTRESOURCE(UINT id)
{
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id & 0xFFFF));
}
inline bool IS_INTRESOURCE(LPCTSTR name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
constexpr UINT RT_BITMAP_ID = 2;
#define RT_BITMAP MAKEINTRESOURCE(RT_BITMAP_ID)

// The module that holds the resources: the program itself (Window.h).
HINSTANCE AfxGetResourceHandle();
// The resource of that type and id; none when there is none, or when either
// is given as a name (only numbers are used).
HRSRC FindResource(HINSTANCE module, LPCTSTR name, LPCTSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// Adds a table of resources to the program's (done by generated sources).
class ResourceRegistration
{
public:
    ResourceRegistration(const ResourceEntry* entries, std::size_t count);
};
