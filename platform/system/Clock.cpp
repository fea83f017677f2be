/*
 * Reads milliseconds from a replaceable tick source, or from the steady clock while none is set;
 * SetTickSource swaps sources and returns the former one.
 */
#include "platform/system/Clock.h"

#include <chrono>
#include <utility>

namespace {

TickSource& Source()
{
    static TickSource source;
    return source;
}

} // namespace

std::uint64_t TickMilliseconds()
{
    if (const TickSource& source = Source())
        return source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

TickSource SetTickSource(TickSource source)
{
    return std::exchange(Source(), std::move(source));
}
