#pragma once
// The field-tagged binary form in which records are exchanged: each field as
// its 16-bit number and its payload, little-endian with no padding, ended by
// the field count as a marker. A reader's input opens with a StreamCommand
// byte; a record's own writer writes the field items alone.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "common/DatabaseCommsManager.h"
#include "common/DatabaseRecord.h"
#include "common/Money.h"

// The byte that opens a record reader's input.
enum class StreamCommand : std::uint8_t
{
    AddChild = 0,     // class type (1 byte), record ID (4), then the child's own form
    RemoveChild = 1,  // class type (1 byte), record ID (4)
    FieldUpdates = 2, // field items up to the end marker
};

namespace record_stream {

// Reads exactly count bytes; false when the data ended first.
inline bool ReadBytes(std::istream& in, void* data, std::size_t count)
{
    in.read(static_cast<char*>(data), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

inline void WriteLittleEndian(std::ostream& out, std::uint64_t value, std::size_t width)
{
    char bytes[8];
    for (std::size_t i = 0; i < width; ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(value >> (8 * i)));
    out.write(bytes, static_cast<std::streamsize>(width));
}

inline bool ReadLittleEndian(std::istream& in, std::uint64_t& value, std::size_t width)
{
    unsigned char bytes[8];
    if (!ReadBytes(in, bytes, width))
        return false;
    value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return true;
}

// The most a reader reserves ahead of the data it has actually read.
constexpr std::size_t ReserveLimitBytes = 64 * 1024;

} // namespace record_stream

// How a value travels as a payload or as a list element: Write puts its
// bytes, Read takes them and answers false (value untouched) when the data
// ends first; kind is the message prefix of a read on a faulty stream.
// Numbers, flags and doubles are defined here; other types specialise it.
template <class T, class = void>
struct StreamElement;

template <class T>
struct StreamElement<T, std::enable_if_t<std::is_arithmetic_v<T>>>
{
    static constexpr DatabaseRecord::ReadErrorKind kind = DatabaseRecord::ReadErrorKind::Plain;
    static constexpr std::size_t size = std::is_same_v<T, bool> ? 1 : sizeof(T);

    static void Write(std::ostream& out, T value)
    {
        std::uint64_t bits = 0;
        if constexpr (std::is_same_v<T, bool>) {
            bits = value ? 1 : 0;
        } else if constexpr (std::is_floating_point_v<T>) {
            static_assert(sizeof(T) == 8, "doubles travel as 8 bytes");
            std::memcpy(&bits, &value, 8);
        } else {
            bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
        }
        record_stream::WriteLittleEndian(out, bits, size);
    }

    static bool Read(std::istream& in, T& value)
    {
        std::uint64_t bits = 0;
        if (!record_stream::ReadLittleEndian(in, bits, size))
            return false;
        if constexpr (std::is_same_v<T, bool>) {
            value = bits != 0; // any byte but 0 is true
        } else if constexpr (std::is_floating_point_v<T>) {
            std::memcpy(&value, &bits, 8);
        } else {
            value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
        }
        return true;
    }
};

// An amount: its pence, signed 32-bit.
template <>
struct StreamElement<Money>
{
    static constexpr DatabaseRecord::ReadErrorKind kind = DatabaseRecord::ReadErrorKind::Money;
    static constexpr std::size_t size = 4;

    static void Write(std::ostream& out, const Money& value)
    {
        StreamElement<std::int32_t>::Write(out, value.GetPence());
    }
    static bool Read(std::istream& in, Money& value)
    {
        std::int32_t pence = 0;
        if (!StreamElement<std::int32_t>::Read(in, pence))
            return false;
        value = Money(pence);
        return true;
    }
};

// A text: signed 32-bit byte count, then the bytes, no terminator. Read by
// DatabaseRecord::ReadFieldString.
template <>
struct StreamElement<std::string>
{
    static constexpr DatabaseRecord::ReadErrorKind kind = DatabaseRecord::ReadErrorKind::String;
    static constexpr std::size_t size = 4; // at least the count

    static void Write(std::ostream& out, const std::string& value)
    {
        StreamElement<std::int32_t>::Write(out, static_cast<std::int32_t>(value.size()));
        out.write(value.data(), static_cast<std::streamsize>(value.size()));
    }
};

// ---- field writers ----

inline void WriteFieldNumber(std::ostream& out, std::uint16_t field)
{
    StreamElement<std::uint16_t>::Write(out, field);
}

template <class T>
void DatabaseRecord::WriteFieldValue(bool changedOnly, std::ostream& out, T value, std::uint16_t field)
{
    if (changedOnly && !IsFieldChanged(field))
        return;
    WriteFieldNumber(out, field);
    StreamElement<T>::Write(out, value);
    ClearFieldChanged(field);
}

template <class T>
void DatabaseRecord::WriteFieldVector(bool changedOnly, std::ostream& out, const std::vector<T>& values,
                                      std::uint16_t field)
{
    if (changedOnly && !IsFieldChanged(field))
        return;
    WriteFieldNumber(out, field);
    StreamElement<std::int32_t>::Write(out, static_cast<std::int32_t>(values.size()));
    for (const T& value : values)
        StreamElement<T>::Write(out, value);
    ClearFieldChanged(field);
}

// ---- payload readers ----

template <class T>
std::istream& DatabaseRecord::ReadFieldValue(std::istream& in, T& value) const
{
    if (!in.good())
        ThrowReadError(ReadErrorKind::Plain);
    StreamElement<T>::Read(in, value);
    return in;
}

template <class T>
std::istream& DatabaseRecord::ReadFieldVector(std::istream& in, std::vector<T>& values) const
{
    values.clear();
    std::int32_t count = 0;
    if (ReadFieldValue(in, count).fail())
        return in;
    // Only a faulty stream holds a negative count.
    if (count < 0)
        ThrowReadError(ReadErrorKind::Plain);
    // The list grows with the elements the data really holds, so that a
    // count beyond the data cannot make it allocate without bound.
    values.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(count), record_stream::ReserveLimitBytes / sizeof(T)));
    for (std::int32_t i = 0; i < count; ++i) {
        if (!in.good())
            ThrowReadError(StreamElement<T>::kind);
        T element{};
        if constexpr (std::is_same_v<T, std::string>)
            ReadFieldString(in, element);
        else
            StreamElement<T>::Read(in, element);
        values.push_back(std::move(element));
    }
    return in;
}

template <class ReadPayload>
void DatabaseRecord::ReadFieldUpdates(std::istream& in, std::uint16_t fieldCount, FieldMaskRule rule,
                                      ReadPayload readPayload)
{
    if (!in.good())
        ThrowReadError(ReadErrorKind::Plain);
    for (;;) {
        std::uint16_t field = 0;
        // A number cut short by the end of the data is not used.
        if (!StreamElement<std::uint16_t>::Read(in, field))
            break;
        if (field == fieldCount)
            break;
        // Any other number above the fields has no payload.
        if (field < fieldCount)
            readPayload(field);
        if (rule == FieldMaskRule::PerField)
            ClearFieldChanged(field);
        if (!in.good())
            break;
    }
    if (rule == FieldMaskRule::WholeMask)
        ClearChangedFields();
}

// ---- readers of whole records ----

// A record without children: the command byte, whatever it says, then field
// updates.
template <class ReadPayload>
void ReadLeafFromStream(DatabaseRecord& record, std::istream& in, std::uint16_t fieldCount,
                        DatabaseRecord::FieldMaskRule rule, ReadPayload readPayload)
{
    (void)DatabaseCommsManager::Instance();
    std::uint8_t command = 0;
    record.ReadFieldValue(in, command);
    record.ReadFieldUpdates(in, fieldCount, rule, readPayload);
}

// Appends the child, gives it the stream ID (which it does not store) and the
// created hook, and lets it read its own stream form.
template <class Child>
void AddChildFromStream(std::vector<std::shared_ptr<Child>>& children, std::shared_ptr<Child> child, std::istream& in,
                        std::int32_t recordId)
{
    children.push_back(child);
    child->OnStreamId(recordId);
    child->OnCreatedFromStream();
    child->ReadFromStream(in);
}

// The first child with the record ID gets the removal hook and leaves the
// list; nothing when none has it.
template <class Child>
void RemoveChildById(std::vector<std::shared_ptr<Child>>& children, std::int32_t recordId)
{
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const std::shared_ptr<Child>& c) { return c && c->GetRecordId() == recordId; });
    if (it == children.end())
        return;
    (*it)->OnRemovedByStream();
    children.erase(it);
}

// Reads the command byte; answers false when the data ended before it, or
// before the class type and record ID of a child command, which are then
// read into classType and recordId.
inline bool ReadStreamCommand(const DatabaseRecord& record, std::istream& in, std::uint8_t& command,
                              std::uint8_t& classType, std::int32_t& recordId)
{
    if (record.ReadFieldValue(in, command).fail())
        return false;
    if (command != static_cast<std::uint8_t>(StreamCommand::AddChild) &&
        command != static_cast<std::uint8_t>(StreamCommand::RemoveChild))
        return true;
    if (record.ReadFieldValue(in, classType).fail())
        return false;
    return !record.ReadFieldValue(in, recordId).fail();
}

// A container whose children of one kind are kept in a list: an added or a
// removed child of that kind, or the container's own field updates. Another
// kind of child, or another command, reads nothing more.
template <class Child, class ReadPayload>
void ReadContainerFromStream(DatabaseRecord& container, std::istream& in, std::vector<std::shared_ptr<Child>>& children,
                             RecordClassType childKind, std::uint16_t fieldCount, ReadPayload readPayload)
{
    (void)DatabaseCommsManager::Instance();
    std::uint8_t command = 0;
    std::uint8_t classType = 0;
    std::int32_t recordId = 0;
    if (!ReadStreamCommand(container, in, command, classType, recordId))
        return;
    switch (static_cast<StreamCommand>(command)) {
    case StreamCommand::AddChild:
        if (classType == childKind)
            AddChildFromStream(children, std::make_shared<Child>(), in, recordId);
        break;
    case StreamCommand::RemoveChild:
        if (classType == childKind)
            RemoveChildById(children, recordId);
        break;
    case StreamCommand::FieldUpdates:
        container.ReadFieldUpdates(in, fieldCount, DatabaseRecord::FieldMaskRule::PerField, readPayload);
        break;
    default: break;
    }
}

// ---- raw writers (a value's bytes, with no field number) ----

template <class T>
void WriteRaw(std::ostream& out, const T& value)
{
    StreamElement<T>::Write(out, value);
}
void WriteRawMoney(std::ostream& out, const Money& value);
void WriteRawString(std::ostream& out, const std::string& value);
