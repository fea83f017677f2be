/*
 * Keeps a process-wide table of pointers to registered resource entries and answers the resource
 * calls from it. A found entry is itself the handle, and its data pointer is what loading and
 * locking return.
 */
#include "platform/framework/Resources.h"

#include <vector>

namespace {
std::vector<const ResourceEntry*>& Table()
{
    // A function-local static, so registrations made by other files' static objects at start-up
    // find it built, whatever their order of initialisation.
    static std::vector<const ResourceEntry*> table;
    return table;
}
} // namespace

ResourceRegistration::ResourceRegistration(const ResourceEntry* entries, std::size_t count)
{
    // Stores each entry's address, not a copy, so the array passed in must live as long as
    // look-ups happen.
    for (std::size_t i = 0; i < count; ++i)
        Table().push_back(&entries[i]);
}

HRSRC FindResource(HINSTANCE module, LPCTSTR name, LPCTSTR type)
{
    // Only numeric ids in the program's own module are searched.
    if (module != AfxGetResourceHandle() || !IS_INTRESOURCE(name) || !IS_INTRESOURCE(type))
        return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const auto kind = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(type));
    // A linear search; when type and id repeat, the first registered wins.
    for (const ResourceEntry* entry : Table())
        if (entry->type == kind && entry->id == id)
            return entry;
    return nullptr;
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource)
{
    if (module != AfxGetResourceHandle() || !resource)
        return nullptr;
    return resource->data;
}

const void* LockResource(HGLOBAL loaded)
{
    return loaded;
}

DWORD SizeofResource(HINSTANCE module, HRSRC resource)
{
    if (module != AfxGetResourceHandle() || !resource)
        return 0;
    return static_cast<DWORD>(resource->size);
}
