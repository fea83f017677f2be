/*
 * Holds the out-of-line parts of the record stream form: the error thrown on a read from a faulty
 * stream, field writers and payload readers for texts and amounts, and raw writers with no field
 * number. Each field writer either skips an unchanged field or writes the field number and payload
 * and then clears the field's changed flag. A later changed-only write therefore leaves that field
 * out until it changes again.
 */
#include "common/RecordStream.h"

void DatabaseRecord::ThrowReadError(ReadErrorKind kind) const
{
    const char* prefix = "Attempt to read from faulty stream: ";
    if (kind == ReadErrorKind::String)
        prefix = "Attempt to read string from faulty stream: ";
    else if (kind == ReadErrorKind::Money)
        prefix = "Attempt to read Money from faulty stream: ";
    // The message is the kind's prefix followed by the record's own Describe text.
    throw DispatchReadError(prefix + Describe());
}

void DatabaseRecord::WriteFieldString(bool changedOnly, std::ostream& out, const std::string& value,
                                      std::uint16_t field)
{
    if (changedOnly && !IsFieldChanged(field))
        return;
    WriteFieldNumber(out, field);
    StreamElement<std::string>::Write(out, value);
    ClearFieldChanged(field);
}

void DatabaseRecord::WriteFieldMoney(bool changedOnly, std::ostream& out, const Money& value, std::uint16_t field)
{
    if (changedOnly && !IsFieldChanged(field))
        return;
    WriteFieldNumber(out, field);
    StreamElement<Money>::Write(out, value);
    ClearFieldChanged(field);
}

std::istream& DatabaseRecord::ReadFieldString(std::istream& in, std::string& value) const
{
    if (!in.good())
        ThrowReadError(ReadErrorKind::String);
    value.clear();
    std::int32_t length = 0;
    // Data ending inside the length returns with the text empty and the stream failed.
    if (!StreamElement<std::int32_t>::Read(in, length))
        return in;
    // Only a faulty stream holds a negative length.
    if (length < 0)
        ThrowReadError(ReadErrorKind::String);
    // Read in pieces, so that a length beyond the data cannot make the text
    // allocate more than the data holds.
    auto remaining = static_cast<std::size_t>(length);
    // A stated 10000 reserves 10000 bytes; a stated 2147483647 reserves only 65536.
    value.reserve(std::min(remaining, record_stream::ReserveLimitBytes));
    char buffer[4096];
    while (remaining > 0) {
        // A length of 10000 is read as pieces of 4096, 4096 and 1808 bytes.
        const std::size_t piece = std::min(remaining, sizeof buffer);
        in.read(buffer, static_cast<std::streamsize>(piece));
        const auto got = static_cast<std::size_t>(in.gcount());
        value.append(buffer, got);
        // A short piece leaves the text holding the bytes that were there and the stream failed,
        // for the caller to see.
        if (got < piece)
            break;
        remaining -= got;
    }
    return in;
}

std::istream& DatabaseRecord::ReadFieldMoney(std::istream& in, Money& value) const
{
    if (!in.good())
        ThrowReadError(ReadErrorKind::Money);
    // Short data leaves value as it was and the stream failed.
    StreamElement<Money>::Read(in, value);
    return in;
}

// Raw writers put only the payload: no field number, and no changed flag is checked or cleared.
void WriteRawMoney(std::ostream& out, const Money& value)
{
    StreamElement<Money>::Write(out, value);
}

void WriteRawString(std::ostream& out, const std::string& value)
{
    StreamElement<std::string>::Write(out, value);
}
