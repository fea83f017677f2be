#include "platform/framework/Clipboard.h"

#include "platform/framework/Backend.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

bool clipboardOpen = false;
// What GetClipboardData handed out during this opening.
HGLOBAL lent = nullptr;

void ReturnLent()
{
    lent = GlobalFree(lent);
}

} // namespace

BOOL OpenClipboard(HWND)
{
    if (clipboardOpen || !GetBackend().OpenClipboard())
        return FALSE;
    clipboardOpen = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!clipboardOpen)
        return FALSE;
    clipboardOpen = false;
    ReturnLent();
    GetBackend().CloseClipboard();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!clipboardOpen)
        return FALSE;
    ReturnLent();
    return GetBackend().EmptyClipboard() ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HGLOBAL data)
{
    if (!clipboardOpen || format != CF_TEXT || !data)
        return nullptr;
    // The text runs to its NUL, or to the end of a block that has none.
    const auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes)
        return nullptr;
    const std::string text(bytes, strnlen(bytes, GlobalSize(data)));
    GlobalUnlock(data);
    if (!GetBackend().SetClipboardText(text))
        return nullptr;
    GlobalFree(data); // the clipboard keeps its own copy
    return const_cast<void*>(data);
}

HANDLE GetClipboardData(UINT format)
{
    std::string text;
    if (!clipboardOpen || format != CF_TEXT || !GetBackend().GetClipboardText(text))
        return nullptr;
    ReturnLent();
    lent = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); // zeroed: the NUL is there
    void* bytes = GlobalLock(lent);
    if (!bytes)
        return nullptr;
    std::memcpy(bytes, text.data(), text.size());
    GlobalUnlock(lent);
    return const_cast<void*>(lent);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT)
        return FALSE;
    return GetBackend().ClipboardHasText() ? TRUE : FALSE;
}
