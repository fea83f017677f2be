/*
 * Keeps each thread's last error code and turns a code into message text, taken from a source that
 * SetSystemMessageSource can replace, else from the C library's error descriptions.
 */
#include "platform/system/LastError.h"

#include "platform/system/CodePage.h"

#include <cerrno>
#include <cstring>

namespace {
// Thread-local, so a failure on one thread never overwrites another's code.
thread_local std::uint32_t lastError = 0;

SystemMessageSource& Source()
{
    static SystemMessageSource source;
    return source;
}
} // namespace

SystemMessageSource SetSystemMessageSource(SystemMessageSource source)
{
    SystemMessageSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

std::uint32_t GetLastError()
{
    return lastError;
}

void SetLastError(std::uint32_t code)
{
    lastError = code;
}

void CaptureLastError()
{
    lastError = static_cast<std::uint32_t>(errno);
}

bool FormatSystemMessage(std::uint32_t code, std::string& text)
{
    if (Source())
        return Source()(code, text);
    // Zero means no error, and codes above 0x7FFFFFFF would turn negative as an int.
    if (code == 0 || code > 0x7FFFFFFF)
        return false;
    // strerrordesc_np gives no text for a number the system does not know
    // (strerror would make up "Unknown error N").
    const char* description = strerrordesc_np(static_cast<int>(code));
    if (!description || !*description)
        return false;
    text = Utf8ToWindows1252(description) + "\r\n";
    return true;
}
