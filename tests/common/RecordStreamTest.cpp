/*
 * Checks the binary form of record fields and the readers that apply it. Each field goes out as a
 * two-byte little-endian field number followed by its payload, and a number equal to the field
 * count ends an update. A read starts with one command byte: 2 applies field updates, while 0 and
 * 1 add or remove a child in a container, followed by a one-byte class type and a four-byte ID.
 * SampleRecord holds one field of each payload kind and SampleContainer holds SampleRecords; both
 * can log their hooks so tests can check their order. Faulty streams raise DispatchReadError with
 * a message naming the kind of field and the record.
 */
#include "common/RecordStream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each int becomes one byte; values from 128 to 255, such as 0xFF, are narrowed to char and keep
// their low eight bits.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// A record with one field of each payload kind, read field by field.
class SampleRecord : public Archivable, public DatabaseRecord
{
public:
    // Also the end marker: field number 6 in the stream ends an update.
    static constexpr std::uint16_t FieldCount = 6;

    bool flag = false;
    std::int32_t number = 0;
    double ratio = 0.0;
    std::string text;
    Money amount;
    std::vector<std::string> texts;
    // Chooses what a read clears: PerField clears the bit of each field number read, WholeMask
    // clears the whole changed mask.
    FieldMaskRule rule = FieldMaskRule::PerField;
    // When set, the hooks and each read append an entry here, so tests can check which ran and in
    // what order.
    std::vector<std::string>* log = nullptr;

    // Used in the error messages, which therefore end in the record ID, as in SampleRecord: 0.
    std::string Describe() const override { return "SampleRecord: " + std::to_string(GetRecordId()); }
    void SetAllFields() override
    {
        for (std::uint16_t n = 0; n < FieldCount; ++n)
            SetFieldChanged(n);
    }
    // Fields go out in number order; with changedOnly only marked fields are written, and either
    // way the write clears the changed mask, as the tests show.
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override
    {
        WriteFieldValue(changedOnly, out, flag, 0);
        WriteFieldValue(changedOnly, out, number, 1);
        WriteFieldValue(changedOnly, out, ratio, 2);
        WriteFieldString(changedOnly, out, text, 3);
        WriteFieldMoney(changedOnly, out, amount, 4);
        WriteFieldVector(changedOnly, out, texts, 5);
        // The marker is written whenever asked, even when no field was.
        if (writeEndMarker)
            WriteFieldNumber(out, FieldCount);
    }
    void ReadFromStream(std::istream& in) override
    {
        if (log)
            log->push_back("read");
        // ReadLeafFromStream reads the command byte and the field numbers, stops at FieldCount,
        // and calls the lambda with each number read so it can read that field's payload.
        ReadLeafFromStream(*this, in, FieldCount, rule, [&](std::uint16_t field) {
            switch (field) {
            case 0: ReadFieldValue(in, flag); break;
            case 1: ReadFieldValue(in, number); break;
            case 2: ReadFieldValue(in, ratio); break;
            case 3: ReadFieldString(in, text); break;
            case 4: ReadFieldMoney(in, amount); break;
            case 5: ReadFieldVector(in, texts); break;
            }
        });
    }
    DatabaseRecord* CloneInto(DatabaseRecord*) const override { return nullptr; }
    void OnCreatedFromStream() override
    {
        if (log)
            log->push_back("created");
    }
    // Logs the ID of the child a remove command took out.
    void OnRemovedByStream() override
    {
        if (log)
            log->push_back("removed " + std::to_string(GetRecordId()));
    }
    CArchive& Store(CArchive& ar) const override { return ar; }
    CArchive& Load(CArchive& ar) override { return ar; }
};

// A container of SampleRecords with one field of its own.
class SampleContainer : public Archivable, public DatabaseRecord
{
public:
    // The container's only field, number 0; its field count is 1, so number 1 ends its updates.
    std::int32_t own = 0;
    std::vector<std::shared_ptr<SampleRecord>> children;

    std::string Describe() const override { return "SampleContainer: 0"; }
    void SetAllFields() override { SetFieldChanged(0); }
    void WriteToStream(bool, std::ostream&, bool) override {}
    void ReadFromStream(std::istream& in) override
    {
        // Add and remove commands act on children of class type ctPackDetails; field updates go to
        // the lambda, which reads own for number 0.
        ReadContainerFromStream(*this, in, children, ctPackDetails, 1, [&](std::uint16_t) { ReadFieldValue(in, own); });
    }
    DatabaseRecord* CloneInto(DatabaseRecord*) const override { return nullptr; }
    CArchive& Store(CArchive& ar) const override { return ar; }
    CArchive& Load(CArchive& ar) override { return ar; }
};

// Runs one read over data and returns the DispatchReadError message, or (no error) when the read
// finishes; other exceptions pass through.
std::string ErrorOf(DatabaseRecord& record, const std::string& data)
{
    std::istringstream in(data);
    try {
        record.ReadFromStream(in);
    } catch (const DatabaseRecord::DispatchReadError& e) {
        return e.what();
    }
    return "(no error)";
}

// The prefix names what was being read (a plain value, a string or Money), and the trailing 0 is
// the ID of a new SampleRecord.
const std::string Plain = "Attempt to read from faulty stream: SampleRecord: 0";
const std::string String = "Attempt to read string from faulty stream: SampleRecord: 0";
const std::string MoneyText = "Attempt to read Money from faulty stream: SampleRecord: 0";

} // namespace

TEST(RecordStream, ChangedOnlyWritesTheMarkedFieldsAndClearsThem)
{
    SampleRecord r;
    // Changed fields 1 and 3 give 1,0 then 04 03 02 01 little-endian, then 3,0, a four-byte length
    // 2 and ab, then the marker 6,0.
    r.number = 0x01020304;
    r.text = "ab";
    r.SetFieldChanged(1);
    r.SetFieldChanged(3);
    std::ostringstream out;
    r.WriteToStream(true, out, true);
    EXPECT_EQ(out.str(), Bytes({1, 0, 4, 3, 2, 1, 3, 0, 2, 0, 0, 0, 'a', 'b', 6, 0}));
    EXPECT_EQ(r.GetChangedMask(), 0u);

    std::ostringstream again;
    r.WriteToStream(true, again, true);
    EXPECT_EQ(again.str(), Bytes({6, 0})); // the marker whatever changedOnly says
}

TEST(RecordStream, FullWriteHasEveryPayloadForm)
{
    SampleRecord r;
    r.flag = true;
    r.number = -2;
    r.ratio = 1.5;
    r.amount = Money(-5);
    r.texts = {"x", ""};
    // Field 4 is marked only to show that a full write also clears the mask.
    r.SetFieldChanged(4);
    std::ostringstream out;
    r.WriteToStream(false, out, false);
    // The list is a four-byte count, then each text as a four-byte length and its bytes, the empty
    // one as a zero length.
    EXPECT_EQ(out.str(), Bytes({0, 0, 1,                                        // flag
                                1, 0, 0xFE, 0xFF, 0xFF, 0xFF,                   // -2
                                2, 0, 0,    0,    0,    0,    0, 0, 0xF8, 0x3F, // 1.5
                                3, 0, 0,    0,    0,    0,                      // empty text
                                4, 0, 0xFB, 0xFF, 0xFF, 0xFF,                   // -5 pence
                                5, 0, 2,    0,    0,    0,    1, 0, 0,    0,    'x', 0, 0, 0, 0}));
    EXPECT_EQ(r.GetChangedMask(), 0u);
}

TEST(RecordStream, RoundTripAndMaskRules)
{
    SampleRecord source;
    source.flag = true;
    source.number = 123456;
    source.ratio = -0.25;
    // An embedded NUL and a byte above 127 show that texts are length-prefixed, not terminated.
    source.text = std::string("\0\xA3z", 3);
    source.amount = Money(1250);
    source.texts = {"one", "two"};
    std::ostringstream out;
    // The command byte 2 that every read expects first.
    out << '\x02';
    source.WriteToStream(false, out, true);

    for (auto rule : {DatabaseRecord::FieldMaskRule::PerField, DatabaseRecord::FieldMaskRule::WholeMask}) {
        SampleRecord target;
        target.rule = rule;
        // Bit 40 belongs to no field, so only WholeMask clears it; reading field 1 clears bit 1
        // under either rule.
        target.SetFieldChanged(1);
        target.SetFieldChanged(40);
        std::istringstream in(out.str());
        target.ReadFromStream(in);
        EXPECT_TRUE(target.flag);
        EXPECT_EQ(target.number, 123456);
        EXPECT_EQ(target.ratio, -0.25);
        EXPECT_EQ(target.text, source.text);
        EXPECT_EQ(target.amount, Money(1250));
        EXPECT_EQ(target.texts, source.texts);
        // Per field: only the bits of the numbers read; whole mask: all.
        EXPECT_EQ(target.GetChangedMask(), rule == DatabaseRecord::FieldMaskRule::PerField ? (1ull << 40) : 0u);
    }
}

TEST(RecordStream, UnknownNumbersHaveNoPayloadAndTheMarkerEndsTheUpdates)
{
    SampleRecord r;
    r.SetFieldChanged(9);
    // command, unknown field 9, field 1 = 7, marker, then a field that is not read.
    std::istringstream in(Bytes({2, 9, 0, 1, 0, 7, 0, 0, 0, 6, 0, 1, 0, 8, 0, 0, 0}));
    r.ReadFromStream(in);
    EXPECT_EQ(r.number, 7);
    // Reading the unknown number 9 still clears its changed bit.
    EXPECT_FALSE(r.IsFieldChanged(9));
    // The marker sits at offsets 9 and 10, so reading stops at 11 and the later field 1 = 8 stays
    // unread.
    EXPECT_EQ(in.tellg(), 11);
}

TEST(RecordStream, FaultyStreamsRaiseTheKindOfTheField)
{
    struct Case
    {
        const char* what;
        std::string data;
        std::string error;
    };
    // Running out in the middle of a field ends a read quietly; an error comes when the command
    // byte cannot be read, when a reader meets a stream that has already failed, or on a negative
    // length or count (a text length gives the string message, a list count the plain one).
    const Case cases[] = {
        {"empty stream", "", Plain},
        // The command byte is the last byte: the stream is still good, and
        // the field number that is not there ends the reading.
        {"command only", Bytes({2}), "(no error)"},
        {"a stream that failed before", "", Plain},
        // A list whose data ends before its last element.
        {"list cut before an element", Bytes({2, 5, 0, 3, 0, 0, 0, 1, 0, 0, 0, 'a'}), String},
        {"negative text length", Bytes({2, 3, 0, 0xFF, 0xFF, 0xFF, 0xFF}), String},
        {"negative list count", Bytes({2, 5, 0, 0xFE, 0xFF, 0xFF, 0xFF}), Plain},
        // Cut inside a whole field: the reading ends quietly.
        {"cut inside a number", Bytes({2, 1, 0, 7, 0}), "(no error)"},
        {"cut inside a text", Bytes({2, 3, 0, 9, 0, 0, 0, 'a', 'b'}), "(no error)"},
        {"cut inside a field number", Bytes({2, 1}), "(no error)"},
        {"no end marker", Bytes({2, 1, 0, 7, 0, 0, 0}), "(no error)"},
    };
    for (const Case& c : cases) {
        SampleRecord r;
        EXPECT_EQ(ErrorOf(r, c.data), c.error) << c.what;
    }

    SampleRecord r;
    std::istringstream failed(Bytes({2, 1, 0, 7, 0, 0, 0, 6, 0}));
    // With failbit set the read throws before any field, so number keeps 0.
    failed.setstate(std::ios::failbit);
    EXPECT_THROW(r.ReadFromStream(failed), DatabaseRecord::DispatchReadError);
    EXPECT_EQ(r.number, 0);

    // The readers themselves, each with its own prefix.
    std::istringstream empty;
    // get on an empty stream sets eofbit and failbit, so each reader below meets a faulty stream
    // at once.
    empty.get();
    Money m;
    std::string s;
    std::int32_t n = 0;
    std::vector<Money> amounts;
    auto message = [](auto read) {
        try {
            read();
        } catch (const DatabaseRecord::DispatchReadError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(message([&] { r.ReadFieldMoney(empty, m); }), MoneyText);
    EXPECT_EQ(message([&] { r.ReadFieldString(empty, s); }), String);
    EXPECT_EQ(message([&] { r.ReadFieldValue(empty, n); }), Plain);
    // Three amounts, the data holding one: the second finds the data ended
    // (0 pence), the third finds the stream faulty.
    std::istringstream threeAmounts(Bytes({3, 0, 0, 0, 1, 0, 0, 0}));
    // Count 3, then 1,0,0,0: Money(1) is read, the second read hits the end and yields 0 without
    // throwing, and the third meets the now failed stream and throws, leaving two elements.
    EXPECT_EQ(message([&] { r.ReadFieldVector(threeAmounts, amounts); }), MoneyText);
    EXPECT_EQ(amounts, (std::vector<Money>{Money(1), Money(0)}));
}

TEST(RecordStream, CountsBeyondTheDataAllocateOnlyWhatTheDataHolds)
{
    SampleRecord r;
    // A text of 2,000,000,000 bytes holding three.
    std::istringstream text(Bytes({2, 3, 0, 0x00, 0x94, 0x35, 0x77, 'a', 'b', 'c'}));
    r.ReadFromStream(text);
    EXPECT_EQ(r.text, "abc");
    // The text reader grows with the bytes actually there instead of reserving the stated length,
    // and a text cut short is no error.
    EXPECT_LE(r.text.capacity(), 128u * 1024u);

    // A list of 2,000,000,000 texts holding one.
    std::vector<std::string> texts;
    std::istringstream list(Bytes({0x00, 0x94, 0x35, 0x77, 1, 0, 0, 0, 'q'}));
    // As with the amounts: q, then an empty text at the end of the data, then the throw on the
    // failed stream.
    EXPECT_THROW(r.ReadFieldVector(list, texts), DatabaseRecord::DispatchReadError);
    EXPECT_EQ(texts, (std::vector<std::string>{"q", ""}));
    // The list likewise never reserves the stated count.
    EXPECT_LE(texts.capacity() * sizeof(std::string), 128u * 1024u);
}

TEST(RecordStream, AddChildAppendsAndLetsItReadItsForm)
{
    SampleContainer c;
    std::vector<std::string> log;
    // add child, ctPackDetails, record ID 12, then the child's own form.
    std::istringstream in(Bytes({0, 25, 12, 0, 0, 0, 2, 1, 0, 5, 0, 0, 0, 6, 0}));
    c.ReadFromStream(in);
    ASSERT_EQ(c.children.size(), 1u);
    // The child reads its own update (field 1 = 5, then its marker) from the same stream.
    EXPECT_EQ(c.children[0]->number, 5);
    // The ID of the add command is not stored.
    EXPECT_EQ(c.children[0]->GetRecordId(), 0);

    // Another kind of child reads the class type and the ID only.
    std::istringstream other(Bytes({0, 21, 12, 0, 0, 0, 2, 1, 0}));
    c.ReadFromStream(other);
    EXPECT_EQ(c.children.size(), 1u);
    // Offset 6 is the command byte, the one-byte class type and the four-byte ID; the child's
    // bytes are left unread.
    EXPECT_EQ(other.tellg(), 6);
}

TEST(RecordStream, RemoveChildTakesTheFirstWithTheId)
{
    SampleContainer c;
    std::vector<std::string> log;
    for (int id : {4, 7, 7, 9}) {
        auto child = std::make_shared<SampleRecord>();
        child->SetRecordId(id);
        child->number = static_cast<std::int32_t>(c.children.size());
        child->log = &log;
        c.children.push_back(child);
    }
    // Remove, ctPackDetails, ID 7: only the first of the two children with ID 7 (number 1) goes,
    // and its removal hook runs once.
    std::istringstream in(Bytes({1, 25, 7, 0, 0, 0}));
    c.ReadFromStream(in);
    ASSERT_EQ(c.children.size(), 3u);
    EXPECT_EQ(c.children[0]->number, 0);
    EXPECT_EQ(c.children[1]->number, 2);
    EXPECT_EQ(c.children[2]->number, 3);
    EXPECT_EQ(log, std::vector<std::string>{"removed 7"});

    // No child with the ID, or another kind: nothing changes.
    for (const std::string& data : {Bytes({1, 25, 8, 0, 0, 0}), Bytes({1, 21, 4, 0, 0, 0})}) {
        std::istringstream none(data);
        c.ReadFromStream(none);
        EXPECT_EQ(c.children.size(), 3u);
    }
}

TEST(RecordStream, AddChildFromStreamCallsTheHooksInOrder)
{
    std::vector<std::shared_ptr<SampleRecord>> children;
    std::vector<std::string> log;
    auto child = std::make_shared<SampleRecord>();
    child->log = &log;
    std::istringstream in(Bytes({2, 6, 0}));
    // The created hook runs before the child reads its stream, and the child is appended.
    AddChildFromStream(children, child, in, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "read"}));
    EXPECT_EQ(children.size(), 1u);
}

TEST(RecordStream, ContainerCommandsAndFieldUpdates)
{
    SampleContainer c;
    c.SetFieldChanged(0);
    c.SetFieldChanged(3);
    // Field 0 = 9, then number 1, the container's marker; reading field 0 clears bit 0 and leaves
    // bit 3.
    std::istringstream updates(Bytes({2, 0, 0, 9, 0, 0, 0, 1, 0}));
    c.ReadFromStream(updates);
    EXPECT_EQ(c.own, 9);
    EXPECT_EQ(c.GetChangedMask(), 1u << 3);

    // A command byte the data does not hold, a cut class type or ID, and an
    // unknown command: nothing more is read.
    for (const std::string& data : {std::string(), Bytes({0}), Bytes({0, 25, 1, 0}), Bytes({7, 0, 0})}) {
        std::istringstream in(data);
        EXPECT_NO_THROW(c.ReadFromStream(in));
        EXPECT_TRUE(c.children.empty());
    }
    std::istringstream failed;
    // badbit makes the stream faulty before the command byte, and the message names the container
    // through its Describe.
    failed.setstate(std::ios::badbit);
    try {
        c.ReadFromStream(failed);
        FAIL() << "no exception";
    } catch (const DatabaseRecord::DispatchReadError& e) {
        EXPECT_STREQ(e.what(), "Attempt to read from faulty stream: SampleContainer: 0");
    }
}

TEST(RecordStream, RawWriters)
{
    std::ostringstream out;
    // The raw writers put out the bare payload with no field number: 258 as four little-endian
    // bytes, a bool as one byte, Money as four bytes of pence and a text as a four-byte length
    // followed by its bytes.
    WriteRaw(out, std::int32_t{258});
    WriteRaw(out, std::uint16_t{3});
    WriteRaw(out, true);
    WriteRawMoney(out, Money(-1));
    WriteRawString(out, "hi");
    EXPECT_EQ(out.str(), Bytes({2, 1, 0, 0, 3, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i'}));
}
