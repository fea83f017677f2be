#pragma once
// The record framework shared with the maker's other software: the two bases
// of every stored record, the record kinds, and the traversal visitors.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/Archivable.h"

class Money;

// The kinds of record known to the maker's software, stored in one byte.
enum RecordClassType : int
{
    ctNull = 0,
    ctDatabase = 1,
    ctEvent = 2,
    ctClient = 3,
    ctFosterEvent = 4,
    ctEventHost = 5,
    ctEmail = 6,
    ctSupplier = 7,
    ctEventHistory = 8,
    ctCreditCardSalesReport = 9,
    ctAddCharges = 10,
    ctAddress = 11,
    ctReceiptAddress = 12,
    ctPhotoEvent = 13,
    ctOrder = 14,
    ctRetouchCharge = 15,
    ctProductCatalog = 16,
    ctCaptionData = 17,
    ctEventOrderAlert = 18,
    ctMountData = 19,
    ctMountSizeData = 20,
    ctProductDetails = 21,
    ctSubject = 22,
    ctOrderPart = 23,
    ctTempOrderPart = 24,
    ctPackDetails = 25,
    ctGuideline = 26,
    ctLayout = 27,
    ctLayoutUnit = 28,
    ctCompositeLayout = 29,
    ctCompositeNameFont = 30,
    ctCompositeMainNameFont = 31,
    ctCompositeCaptionFonts = 32,
    ctPaperSpecs = 33,
    ctPacksCollection = 34,
    ctReorderPacksCollection = 35,
    ctOrderLayout = 36,
    ctPortImage = 37,
    ctGradImage = 38,
    ctGroupImage = 39,
    ctDeletedOrder = 40,
};

constexpr int RecordClassTypeCount = 41;

// Entry c is the name of code c ("ctNull" ... "ctDeletedOrder").
extern const char* const ClassTypeNames[RecordClassTypeCount];

// Base of every persistent record: a record ID (0 = none), an owner (a new
// record is its own) and a 64-bit mask of changed fields, bit n for field n
// of the derived class's stream form.
//
// Copying a record copies none of this state: a copy starts with ID 0, is
// its own owner and has mask 0, and assignment leaves the target's state as
// it was. The derived classes copy their data fields only.
class DatabaseRecord
{
public:
    // Thrown by a record's stream reader when it is about to read from a
    // stream that is not in the good state.
    class DispatchReadError : public std::exception
    {
    public:
        explicit DispatchReadError(std::string message) : message_(std::move(message)) {}
        const char* what() const noexcept override { return message_.c_str(); }

    private:
        std::string message_;
    };

    // A visitor applied to records by Traverse.
    class TraverseAction
    {
    public:
        explicit TraverseAction(std::uint8_t mode = 0) : mode(mode) {}
        virtual ~TraverseAction() = default;
        // Applied to each visited record; false tells a container to stop.
        virtual bool Visit(DatabaseRecord* record) = 0;
        // Answers the previous class type.
        std::uint8_t SetClassType(std::uint8_t type)
        {
            const std::uint8_t previous = classType;
            classType = type;
            return previous;
        }

        // 1: stop after the first record queried; 2: query records even
        // without a parent; other values: only under a parent, and go on.
        std::uint8_t mode = 0;
        // RecordClassType of the records now being visited.
        std::uint8_t classType = ctNull;
        // Record ID of the container whose children are being visited; 0 = none.
        std::int32_t parentId = 0;
    };

    // The message prefix of a read error, by the kind of field being read.
    enum class ReadErrorKind
    {
        Plain,
        String,
        Money
    };
    // Whether a stream reader clears the bit of each field number it meets or
    // the whole mask when its field updates end.
    enum class FieldMaskRule
    {
        PerField,
        WholeMask
    };

    DatabaseRecord() : owner_(this) {}
    DatabaseRecord(const DatabaseRecord&) : owner_(this) {}
    DatabaseRecord& operator=(const DatabaseRecord&) { return *this; }
    virtual ~DatabaseRecord() = default;

    // Class name, ": ", the record ID in unsigned decimal, and for some
    // classes ": " and a name.
    virtual std::string Describe() const = 0;
    // Sets the bits of all of the class's fields.
    virtual void SetAllFields() = 0;
    virtual void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) = 0;
    virtual void ReadFromStream(std::istream& in) = 0;
    // Copies the data fields into target when it is of the same class, or
    // into a new record (owned by the caller) when target is null; answers
    // the copy, or null for a target of another class.
    virtual DatabaseRecord* CloneInto(DatabaseRecord* target) const = 0;
    // A leaf visits nothing and answers false.
    virtual bool Traverse(TraverseAction& action);
    virtual void ReservedHook1() {}
    virtual void ReservedHook2() {}
    virtual void OnCreatedFromStream() {}
    virtual void OnRemovedByStream() {}
    virtual void ReservedHook3() {}
    virtual int NotifyChanged(int command, int, int)
    {
        (void)command;
        return 0;
    }
    virtual void TraversalHook1() {}
    virtual void TraversalHook2() {}
    virtual void TraversalHook3() {}
    virtual void TraversalHook4() {}
    virtual void TraversalHook5() {}
    virtual int TraversalQuery(std::uint8_t mode, std::uint8_t classType, std::int32_t parentId, std::int32_t value,
                               bool& counted);

    bool HasRecordId() const { return recordId_ != 0; }
    std::int32_t GetRecordId() const { return recordId_; }
    // Answers the previous ID.
    std::int32_t SetRecordId(std::int32_t id);

    // Field numbers 64 and above address no bit: the test answers false and
    // set and clear change nothing.
    bool IsFieldChanged(std::uint16_t field) const;
    void SetFieldChanged(std::uint16_t field);
    void ClearFieldChanged(std::uint16_t field);
    void ClearChangedFields() { changed_ = 0; }
    std::uint64_t GetChangedMask() const { return changed_; }

    // True when the owner is another record.
    bool HasOwner() const { return owner_ != this; }

    // OnStreamId(recordId), OnCreatedFromStream(), ReadFromStream(in).
    void ReadNewFromStream(std::istream& in, std::int32_t recordId);
    // Does not store the ID.
    void OnStreamId(std::int32_t /*recordId*/) {}
    void NotifyChildAdded(DatabaseRecord* /*child*/, int /*classType*/) {}
    void NotifyChildRemoved(DatabaseRecord* /*child*/, int /*classType*/) {}

    // The field-tagged stream form (defined in common/RecordStream.h).
    // Each writer writes nothing when changedOnly is set and the field's bit
    // is clear; otherwise the field number, the payload, and clears the bit.
    template <class T>
    void WriteFieldValue(bool changedOnly, std::ostream& out, T value, std::uint16_t field);
    void WriteFieldString(bool changedOnly, std::ostream& out, const std::string& value, std::uint16_t field);
    void WriteFieldMoney(bool changedOnly, std::ostream& out, const Money& value, std::uint16_t field);
    template <class T>
    void WriteFieldVector(bool changedOnly, std::ostream& out, const std::vector<T>& values, std::uint16_t field);

    // Each reader throws DispatchReadError when the stream is not good before
    // it reads. A payload cut short by the end of the data leaves a plain
    // value as it was, and a text or list with what the data held.
    template <class T>
    std::istream& ReadFieldValue(std::istream& in, T& value) const;
    std::istream& ReadFieldString(std::istream& in, std::string& value) const;
    std::istream& ReadFieldMoney(std::istream& in, Money& value) const;
    template <class T>
    std::istream& ReadFieldVector(std::istream& in, std::vector<T>& values) const;

    // Field items up to the end marker fieldCount; readPayload(field) reads
    // the payload of a field below fieldCount.
    template <class ReadPayload>
    void ReadFieldUpdates(std::istream& in, std::uint16_t fieldCount, FieldMaskRule rule, ReadPayload readPayload);

    // The prefix of the kind followed by Describe().
    [[noreturn]] void ThrowReadError(ReadErrorKind kind) const;

private:
    static std::uint64_t FieldBit(std::uint16_t field) { return field < 64 ? std::uint64_t{1} << field : 0; }

    std::int32_t recordId_ = 0;
    DatabaseRecord* owner_;
    std::uint64_t changed_ = 0;
};

// Calls TraversalHook<N> on each record it visits and goes on.
template <int N>
class TraversalHookAction : public DatabaseRecord::TraverseAction
{
    static_assert(N >= 1 && N <= 5, "there are five traversal hooks");

public:
    bool Visit(DatabaseRecord* record) override
    {
        if constexpr (N == 1)
            record->TraversalHook1();
        if constexpr (N == 2)
            record->TraversalHook2();
        if constexpr (N == 3)
            record->TraversalHook3();
        if constexpr (N == 4)
            record->TraversalHook4();
        if constexpr (N == 5)
            record->TraversalHook5();
        return true;
    }
};

// Asks each visited record with an ID its TraversalQuery, counting the
// records that say they counted and keeping the last non-zero answer.
class TraversalQueryAction : public DatabaseRecord::TraverseAction
{
public:
    explicit TraversalQueryAction(std::uint8_t mode = 0, std::int32_t value = 0) : TraverseAction(mode), value(value) {}
    bool Visit(DatabaseRecord* record) override;

    std::int32_t value = 0;
    std::int32_t result = 0;
    std::int32_t count = 0;
};
