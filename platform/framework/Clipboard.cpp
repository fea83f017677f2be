#include "platform/framework/Clipboard.h"

#include "platform/framework/Backend.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    auto* block = new (std::nothrow) GlobalBlock;
    if (!block) return nullptr;
    try {
        block->bytes.assign(bytes, '\0');
    } catch (const std::bad_alloc&) {
        delete block;
        return nullptr;
    }
    return block;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block) return nullptr;
    ++block->locks;
    // A block of no bytes still has an address.
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    if (!block || block->locks == 0) return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    delete block;
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }

namespace {

bool clipboardOpen = false;
// What GetClipboardData handed out during this opening.
std::unique_ptr<GlobalBlock> lent;

}  // namespace

BOOL OpenClipboard(HWND)
{
    if (clipboardOpen || !GetBackend().OpenClipboard()) return FALSE;
    clipboardOpen = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!clipboardOpen) return FALSE;
    clipboardOpen = false;
    lent.reset();
    GetBackend().CloseClipboard();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!clipboardOpen) return FALSE;
    lent.reset();
    return GetBackend().EmptyClipboard() ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    auto* block = static_cast<HGLOBAL>(data);
    if (!clipboardOpen || format != CF_TEXT || !block) return nullptr;
    // The text runs to its NUL, or to the end of a block that has none.
    const std::vector<char>& bytes = block->bytes;
    const std::size_t length = std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin();
    if (!GetBackend().SetClipboardText(std::string(bytes.data(), length))) return nullptr;
    GlobalFree(block);   // the clipboard keeps its own copy
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    std::string text;
    if (!clipboardOpen || format != CF_TEXT || !GetBackend().GetClipboardText(text)) return nullptr;
    lent.reset(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!lent) return nullptr;
    std::memcpy(lent->bytes.data(), text.data(), text.size());
    return lent.get();
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT) return FALSE;
    return GetBackend().ClipboardHasText() ? TRUE : FALSE;
}
