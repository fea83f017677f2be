#pragma once
// Small pieces shared by the record operations of the model's classes.

#include <cstdint>
#include <string>

#include "common/DatabaseRecord.h"
#include "common/NumberConversion.h"

// Marks fields 0 to count - 1 changed.
inline void SetFieldsChanged(DatabaseRecord& record, unsigned count)
{
    for (unsigned field = 0; field < count; ++field)
        record.SetFieldChanged(static_cast<std::uint16_t>(field));
}

// The record ID as descriptions show it: unsigned decimal, no padding.
inline std::string RecordIdText(const DatabaseRecord& record)
{
    return UIntToString(static_cast<std::uint32_t>(record.GetRecordId()), 0);
}

// Where a clone goes: the target when it is of the record's class, a new
// record (the caller's) when there is none, else none.
template <class Record>
Record* CloneTarget(DatabaseRecord* target)
{
    if (!target)
        return new Record;
    return dynamic_cast<Record*>(target);
}
