#pragma once
// The framework's serialisation archive over a byte buffer: one direction
// (storing or loading), numbers in their own width little-endian with no
// alignment, and the framework string with its length prefix.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/CString.h"

// Raised by the archive; the cause says which misuse or shortage it was.
class CArchiveException : public std::runtime_error
{
public:
    enum Cause
    {
        none = 0,
        genericException,
        readOnly,  // a store on an archive that is loading
        endOfFile, // a load ran past the end of the data
        writeOnly, // a load on an archive that is storing
        badIndex,
        badClass,
        badSchema,
    };

    explicit CArchiveException(Cause cause);

    Cause m_cause;
};

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1
    };

    // A storing archive that collects its bytes in Bytes().
    CArchive();
    // An archive over the given bytes; a loading one reads them from the
    // start, a storing one appends to them.
    CArchive(Mode mode, std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Bytes a loading archive has not read yet.
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool IsBufferEmpty() const { return Remaining() == 0; }

    // Raw bytes; Read answers how many it could read (fewer at the end).
    void Write(const void* data, std::size_t count);
    std::size_t Read(void* data, std::size_t count);

    // Each number is written in its own width: 1, 2, 4 or 8 bytes. Use the
    // fixed-width types (std::int32_t for a 32-bit field).
    CArchive& operator<<(char value) { return PutInteger(static_cast<unsigned char>(value), 1); }
    CArchive& operator<<(signed char value) { return PutInteger(static_cast<unsigned char>(value), 1); }
    CArchive& operator<<(unsigned char value) { return PutInteger(value, 1); }
    CArchive& operator<<(short value) { return PutInteger(static_cast<unsigned short>(value), 2); }
    CArchive& operator<<(unsigned short value) { return PutInteger(value, 2); }
    CArchive& operator<<(int value) { return PutInteger(static_cast<unsigned int>(value), 4); }
    CArchive& operator<<(unsigned int value) { return PutInteger(value, 4); }
    CArchive& operator<<(long value) { return PutInteger(static_cast<unsigned long>(value), sizeof(long)); }
    CArchive& operator<<(unsigned long value) { return PutInteger(value, sizeof(unsigned long)); }
    CArchive& operator<<(long long value) { return PutInteger(static_cast<unsigned long long>(value), 8); }
    CArchive& operator<<(unsigned long long value) { return PutInteger(value, 8); }
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const CString& text);
    CArchive& operator<<(const char* text) { return *this << CString(text); }
    // A flag has no width of its own here: store it as the number the
    // format asks for (usually a 32-bit int).
    CArchive& operator<<(bool) = delete;

    CArchive& operator>>(char& value)
    {
        value = static_cast<char>(GetInteger(1));
        return *this;
    }
    CArchive& operator>>(signed char& value)
    {
        value = static_cast<signed char>(GetInteger(1));
        return *this;
    }
    CArchive& operator>>(unsigned char& value)
    {
        value = static_cast<unsigned char>(GetInteger(1));
        return *this;
    }
    CArchive& operator>>(short& value)
    {
        value = static_cast<short>(GetInteger(2));
        return *this;
    }
    CArchive& operator>>(unsigned short& value)
    {
        value = static_cast<unsigned short>(GetInteger(2));
        return *this;
    }
    CArchive& operator>>(int& value)
    {
        value = static_cast<int>(GetInteger(4));
        return *this;
    }
    CArchive& operator>>(unsigned int& value)
    {
        value = static_cast<unsigned int>(GetInteger(4));
        return *this;
    }
    CArchive& operator>>(long& value)
    {
        value = static_cast<long>(GetInteger(sizeof(long)));
        return *this;
    }
    CArchive& operator>>(unsigned long& value)
    {
        value = static_cast<unsigned long>(GetInteger(sizeof(unsigned long)));
        return *this;
    }
    CArchive& operator>>(long long& value)
    {
        value = static_cast<long long>(GetInteger(8));
        return *this;
    }
    CArchive& operator>>(unsigned long long& value)
    {
        value = GetInteger(8);
        return *this;
    }
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    // Reads the 8-bit form and also the tagged wide-character form, which is
    // converted to Windows-1252 ("?" for a character it cannot hold).
    CArchive& operator>>(CString& text);
    CArchive& operator>>(bool&) = delete;

private:
    CArchive& PutInteger(unsigned long long value, std::size_t width);
    unsigned long long GetInteger(std::size_t width);
    void CheckStoring() const;
    void CheckLoading() const;
    void ReadExactly(void* data, std::size_t count);
    std::size_t ReadStringLength(bool& wide);

    Mode mode_;
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};
