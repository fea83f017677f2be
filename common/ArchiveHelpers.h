#pragma once
// Archive forms beyond the archive's own numbers and framework strings: a
// standard string (as a framework string, up to its first zero byte), and
// lists of texts, amounts and 32-bit numbers (a 32-bit count, then each
// element). Each store needs an archive that is storing and each load one
// that is loading; the archive raises its exception otherwise, and at the end
// of the data.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Money.h"
#include "platform/framework/Archive.h"

CArchive& operator<<(CArchive& archive, const std::string& text);
CArchive& operator>>(CArchive& archive, std::string& text);

CArchive& operator<<(CArchive& archive, const std::vector<std::string>& texts);
CArchive& operator>>(CArchive& archive, std::vector<std::string>& texts);

CArchive& operator<<(CArchive& archive, const std::vector<Money>& amounts);
CArchive& operator>>(CArchive& archive, std::vector<Money>& amounts);

CArchive& operator<<(CArchive& archive, const std::vector<std::uint32_t>& numbers);
CArchive& operator>>(CArchive& archive, std::vector<std::uint32_t>& numbers);
// The same bytes for lists held as signed numbers.
CArchive& operator<<(CArchive& archive, const std::vector<std::int32_t>& numbers);
CArchive& operator>>(CArchive& archive, std::vector<std::int32_t>& numbers);

// A flag stored as a 32-bit number: true when it is not 0. Answers the flag.
bool ReadArchiveBool(CArchive& archive, bool& flag);

// A flag stored as one byte, 0 or 1 (read: true when not 0).
void StoreArchiveByte(CArchive& archive, bool flag);
bool LoadArchiveByte(CArchive& archive, bool& flag);
