/*
 * Stores and loads standard strings, lists and flags through the framework archive. Each list is a
 * 32-bit count followed by its elements, written by StoreList and read back by LoadList. A
 * standard string goes through the framework string, so its text stops at the first zero byte
 * either way. Flags are stored as a 32-bit number or as one byte, and read back as true for any
 * value that is not 0.
 */
#include "common/ArchiveHelpers.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/CString.h"

namespace {

// A list grows with the elements the archive really holds: it reserves no
// more than the remaining bytes can fill, each element taking at least
// minBytes, so that a count beyond the data cannot allocate without bound.
template <class T, class LoadElement>
CArchive& LoadList(CArchive& archive, std::vector<T>& list, std::size_t minBytes, LoadElement load)
{
    // Clearing first makes a load into a list already in use replace its contents rather than add
    // to them.
    list.clear();
    std::uint32_t count = 0;
    archive >> count;
    // Example: a count of 1,000,000 with 40 bytes left and minBytes 4 reserves only 10 elements;
    // the loop still runs for the full count until the archive raises at the end of its data.
    list.reserve(std::min<std::size_t>(count, archive.Remaining() / minBytes));
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each element starts value-initialised before the callback fills it from the archive.
        T element{};
        load(element);
        list.push_back(std::move(element));
    }
    return archive;
}

template <class T, class StoreElement>
CArchive& StoreList(CArchive& archive, const std::vector<T>& list, StoreElement store)
{
    archive << static_cast<std::uint32_t>(list.size());
    for (const T& element : list)
        store(element);
    return archive;
}

} // namespace

CArchive& operator<<(CArchive& archive, const std::string& text)
{
    // The text up to its first zero byte.
    return archive << CString(text.c_str());
}

CArchive& operator>>(CArchive& archive, std::string& text)
{
    CString loaded;
    // The text is copied up to the loaded string's first zero byte, as on storing.
    archive >> loaded;
    text.assign(loaded.c_str());
    return archive;
}

CArchive& operator<<(CArchive& archive, const std::vector<std::string>& texts)
{
    return StoreList(archive, texts, [&](const std::string& t) { archive << t; });
}

CArchive& operator>>(CArchive& archive, std::vector<std::string>& texts)
{
    // At least one byte per text is assumed when capping the reservation.
    return LoadList(archive, texts, 1, [&](std::string& t) { archive >> t; });
}

CArchive& operator<<(CArchive& archive, const std::vector<Money>& amounts)
{
    return StoreList(archive, amounts, [&](const Money& m) { m.Store(archive); });
}

CArchive& operator>>(CArchive& archive, std::vector<Money>& amounts)
{
    return LoadList(archive, amounts, 4, [&](Money& m) { m.Load(archive); });
}

CArchive& operator<<(CArchive& archive, const std::vector<std::uint32_t>& numbers)
{
    return StoreList(archive, numbers, [&](std::uint32_t n) { archive << n; });
}

CArchive& operator>>(CArchive& archive, std::vector<std::uint32_t>& numbers)
{
    return LoadList(archive, numbers, 4, [&](std::uint32_t& n) { archive >> n; });
}

CArchive& operator<<(CArchive& archive, const std::vector<std::int32_t>& numbers)
{
    return StoreList(archive, numbers, [&](std::int32_t n) { archive << n; });
}

CArchive& operator>>(CArchive& archive, std::vector<std::int32_t>& numbers)
{
    return LoadList(archive, numbers, 4, [&](std::int32_t& n) { archive >> n; });
}

bool ReadArchiveBool(CArchive& archive, bool& flag)
{
    std::int32_t value = 0;
    archive >> value;
    // Any non-zero value, such as 2 or -1, reads as true.
    flag = value != 0;
    return flag;
}

void StoreArchiveByte(CArchive& archive, bool flag)
{
    // True is always written as 1; LoadArchiveByte also accepts any other non-zero byte as true.
    archive << static_cast<std::uint8_t>(flag ? 1 : 0);
}

bool LoadArchiveByte(CArchive& archive, bool& flag)
{
    std::uint8_t value = 0;
    archive >> value;
    flag = value != 0;
    return flag;
}
