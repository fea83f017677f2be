#pragma once
// Test support for the record stream and archive forms: byte strings, the
// error text of a stream read, and archives cut short.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "common/DatabaseRecord.h"
#include "platform/framework/Archive.h"

namespace record_test {

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

inline std::string Le32(std::int64_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
                  static_cast<int>(v >> 24)});
}

inline std::string Le16(int value)
{
    return Bytes({value & 0xFF, (value >> 8) & 0xFF});
}

// The record's stream form written as asked.
inline std::string Written(DatabaseRecord& record, bool changedOnly, bool endMarker)
{
    std::ostringstream out;
    record.WriteToStream(changedOnly, out, endMarker);
    return out.str();
}

// What reading the bytes raises: the message of DispatchReadError, or
// "(no error)".
inline std::string ReadError(DatabaseRecord& record, const std::string& bytes)
{
    std::istringstream in(bytes);
    try {
        record.ReadFromStream(in);
    } catch (const DatabaseRecord::DispatchReadError& e) {
        return e.what();
    }
    return "(no error)";
}

// Loading every proper prefix of a stored archive raises the archive's
// end-of-data exception.
inline void ExpectEveryPrefixEndsEarly(const std::vector<std::uint8_t>& bytes,
                                       const std::function<void(CArchive&)>& load)
{
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        CArchive in(CArchive::load, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
        try {
            load(in);
            ADD_FAILURE() << "a prefix of " << n << " of " << bytes.size() << " bytes loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << n;
        }
    }
}

} // namespace record_test
