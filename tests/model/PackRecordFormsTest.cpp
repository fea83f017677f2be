/*
 * Checks the two serialised forms of a pack and of a pack set against exact bytes. The stream form
 * puts a 16-bit field number before each field and an end marker after the last, and is read after
 * a leading command byte. The archive form keeps a fixed field order, but which fields are present
 * depends on the global theFileVersion. Old archive lines take their mount flag from the product,
 * so every case starts from the loaded test catalogue.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PackFixture.h"
#include "RecordFormsFixture.h"
#include "model/FileVersion.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"

using namespace pack_test;
using namespace record_test;

namespace {

// A pack with two lines and every flag set apart.
std::shared_ptr<PackDetails> SamplePack()
{
    auto pack = MakePack("Family", {Line(PrintA, 2, true, false), Line(PrintB, 5, false, true)}, 1999);
    pack->SetShortDescription("Fam");
    pack->SetNoPrintForm(true);
    pack->SetNoPandP(true);
    pack->SetNoQtyDiscount(true);
    return pack;
}

// Compares the lines and every scalar field; the record ID and change mask are left to the
// callers.
void ExpectSamePack(const PackDetails& a, const PackDetails& b)
{
    ASSERT_EQ(a.GetItems().size(), b.GetItems().size());
    for (std::size_t i = 0; i < a.GetItems().size(); ++i) {
        const PackItem& x = a.GetItems()[i];
        const PackItem& y = b.GetItems()[i];
        EXPECT_EQ(x.productId, y.productId) << i;
        EXPECT_EQ(x.quantity, y.quantity) << i;
        EXPECT_EQ(x.mono, y.mono) << i;
        EXPECT_EQ(x.mount, y.mount) << i;
    }
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.GetShortDescription(), b.GetShortDescription());
    EXPECT_EQ(a.GetPrice(), b.GetPrice());
    EXPECT_EQ(a.GetNoPrintForm(), b.GetNoPrintForm());
    EXPECT_EQ(a.GetNoPrintWeb(), b.GetNoPrintWeb());
    EXPECT_EQ(a.GetNoPandP(), b.GetNoPandP());
    EXPECT_EQ(a.GetAddOn(), b.GetAddOn());
    EXPECT_EQ(a.GetNoQtyDiscount(), b.GetNoQtyDiscount());
    EXPECT_EQ(a.GetImageMixin(), b.GetImageMixin());
}

// Stores the record into a fresh storing archive and returns the bytes for comparison with
// expected tables.
std::vector<std::uint8_t> Stored(const Archivable& record)
{
    CArchive out;
    record.Store(out);
    return out.Bytes();
}

class PackRecordForms : public PackTest
{
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        // Archive loads pick their layout from this global, so each case defaults to the current
        // layout; the version cases overwrite it.
        theFileVersion = ProgramVersion;
    }
};

// The lines of the sample pack in the stream: 12 bytes each.
const std::string SampleLines =
    Le32(2) + Le32(PrintA) + Le32(2) + Bytes({0, 1, 0, 0}) + Le32(PrintB) + Le32(5) + Bytes({1, 0, 0, 0});

} // namespace

TEST_F(PackRecordForms, PackDescriptions)
{
    auto pack = SamplePack();
    // The record ID is printed as an unsigned 32-bit number, so -2 shows as 4294967294; a set's
    // description carries only its ID.
    EXPECT_EQ(pack->Describe(), "PackDetails: 0: Family");
    pack->SetRecordId(-2);
    EXPECT_EQ(pack->Describe(), "PackDetails: 4294967294: Family");
    PacksCollection set;
    set.SetRecordId(12);
    EXPECT_EQ(set.Describe(), "PacksCollection: 12");
}

TEST_F(PackRecordForms, PackStreamGolden)
{
    auto pack = SamplePack();
    pack->ClearChangedFields();
    // With only the items field marked, the first write holds field 0 and the lines with no end
    // marker, and it clears the mask. The second write then has nothing but the end marker 10.
    pack->SetFieldChanged(PackDetails::ItemsField);
    EXPECT_EQ(Written(*pack, true, false), Le16(0) + SampleLines);
    EXPECT_EQ(pack->GetChangedMask(), 0u);
    EXPECT_EQ(Written(*pack, true, true), Le16(10));

    pack->SetFieldChanged(PackDetails::ShortDescriptionField);
    pack->SetFieldChanged(PackDetails::ImageMixinField);
    // The marked fields do not narrow this write. It holds fields 0 to 9 in order: strings as a
    // 32-bit length and characters, the price as 32-bit pence, each flag as a byte, then marker
    // 10.
    const std::string full = Written(*pack, false, true);
    EXPECT_EQ(full, Le16(0) + SampleLines + Le16(1) + Le32(6) + "Family" + Le16(2) + Le32(3) + "Fam" + Le16(3) +
                        Le32(1999) + Le16(4) + Bytes({1}) + Le16(5) + Bytes({0}) + Le16(6) + Bytes({1}) + Le16(7) +
                        Bytes({0}) + Le16(8) + Bytes({1}) + Le16(9) + Bytes({0}) + Le16(10));
    EXPECT_EQ(pack->GetChangedMask(), 0u);
}

TEST_F(PackRecordForms, PackStreamRoundTripClearsTheWholeMask)
{
    auto pack = SamplePack();
    pack->SetImageMixin(true);
    pack->SetAddOn(true);
    // The leading byte 2 selects a fields read, as the set cases below also use.
    const std::string bytes = Bytes({2}) + Written(*pack, false, true);
    PackDetails copy;
    // The copy starts with a different line and a mask bit beyond the ten fields. Reading replaces
    // the lines rather than appending, and it clears even that bit.
    copy.AddItem(Line(PrintB, 9));
    copy.SetFieldChanged(40);
    std::istringstream in(bytes);
    copy.ReadFromStream(in);
    ExpectSamePack(copy, *pack);
    EXPECT_EQ(copy.GetChangedMask(), 0u);

    // Padding bytes and flag bytes other than 0 and 1 read as true.
    PackDetails odd;
    // One line of product 7, quantity 1, mono byte 5, mount byte 0 and padding 9 9; then field 4
    // with byte 2, then the marker.
    std::istringstream oddIn(Bytes({2}) + Le16(0) + Le32(1) + Le32(7) + Le32(1) + Bytes({5, 0, 9, 9}) + Le16(4) +
                             Bytes({2}) + Le16(10));
    odd.ReadFromStream(oddIn);
    ASSERT_EQ(odd.GetItems().size(), 1u);
    EXPECT_TRUE(odd.GetItems()[0].mono);
    EXPECT_FALSE(odd.GetItems()[0].mount);
    EXPECT_TRUE(odd.GetNoPrintForm());
}

TEST_F(PackRecordForms, PackFaultyStreams)
{
    PackDetails pack;
    pack.SetDescription("Solo");
    // An empty stream fails on the first read, and the message ends with the pack's Describe text.
    EXPECT_EQ(ReadError(pack, ""), "Attempt to read from faulty stream: PackDetails: 0: Solo");
    // Lines cut before the last: the plain text.
    EXPECT_EQ(ReadError(pack, Bytes({2}) + Le16(0) + Le32(3) + Le32(5) + Le32(1) + Bytes({0, 0, 0, 0})),
              "Attempt to read from faulty stream: PackDetails: 0: Solo");
    // A line count of 2,147,483,647 with one line: no allocation beyond it.
    PackDetails huge;
    EXPECT_THROW(huge.ReadFromStream(*std::make_unique<std::istringstream>(Bytes({2}) + Le16(0) + Le32(0x7FFFFFFF) +
                                                                           Le32(5) + Le32(1) + Bytes({0, 0, 0, 0}))),
                 DatabaseRecord::DispatchReadError);
    // The claimed count is not reserved up front: capacity stays within 64 KiB of lines even
    // though the stream ends after one line.
    EXPECT_LE(huge.GetItems().capacity(), 64u * 1024u / sizeof(PackItem));
    // Cut inside a whole field: the reading ends quietly, the mask stays.
    PackDetails cut;
    cut.SetFieldChanged(3);
    // Field 3 is the price, and only 3 of its 4 bytes follow. No error is reported, the mask ends
    // at 0 and the price keeps its 0.
    EXPECT_EQ(ReadError(cut, Bytes({2}) + Le16(3) + Le32(5).substr(0, 3)), "(no error)");
    EXPECT_EQ(cut.GetChangedMask(), 0u);
    EXPECT_EQ(cut.GetPrice(), Money(0));
}

TEST_F(PackRecordForms, SetStreamFieldsAndChildren)
{
    PacksCollection set;
    set.SetAllFields();
    set.SetMountType(3);
    set.SetServiceType(0);
    const std::string fields = Written(set, true, true);
    // The set's stream form has field 0 for the mount type and field 1 for the service type, each
    // 32 bits, with 2 as its end marker.
    EXPECT_EQ(fields, Le16(0) + Le32(3) + Le16(1) + Le32(0) + Le16(2));
    EXPECT_EQ(set.GetChangedMask(), 0u);

    // Field 1, then the marker: bit 1 cleared, bit 0 kept.
    PacksCollection target;
    target.SetAllFields();
    std::istringstream in(Bytes({2}) + Le16(1) + Le32(1) + Le16(2));
    target.ReadFromStream(in);
    EXPECT_EQ(target.GetServiceType(), 1);
    EXPECT_EQ(target.GetMountType(), 1);
    // A pack's read clears its whole mask, but the set clears only the bits of the fields it read,
    // here leaving bit 0.
    EXPECT_EQ(target.GetChangedMask(), 1u);

    // Add a pack; a child of another kind reads the class type and ID only.
    auto pack = SamplePack();
    // Command 0 adds a child: class byte 25, the 32-bit ID 70, then a fields read into the new
    // pack. The new pack keeps record ID 0, so the ID in the command is not stored on it.
    std::istringstream add(Bytes({0, 25}) + Le32(70) + Bytes({2}) + Written(*pack, false, true));
    target.ReadFromStream(add);
    ASSERT_EQ(target.GetPackCount(), 1u);
    ExpectSamePack(*target.GetPack(0), *pack);
    EXPECT_EQ(target.GetPack(0)->GetRecordId(), 0);
    std::istringstream other(Bytes({0, 21}) + Le32(70) + Bytes({2}) + Le16(10));
    target.ReadFromStream(other);
    EXPECT_EQ(target.GetPackCount(), 1u);
    // Class 21 is not taken. Reading stops after the command, class and ID, six bytes, and the
    // field bytes stay unread.
    EXPECT_EQ(other.tellg(), 6);

    // Remove: the first pack with the ID.
    target.AddPack(MakePack("Second", {}));
    target.AddPack(MakePack("Third", {}));
    target.GetPack(1)->SetRecordId(70);
    target.GetPack(2)->SetRecordId(70);
    // Command 1 removes by class and ID; class 21 removes nothing although two packs carry ID 70.
    std::istringstream removeOther(Bytes({1, 21}) + Le32(70));
    target.ReadFromStream(removeOther);
    EXPECT_EQ(target.GetPackCount(), 3u);
    std::istringstream remove(Bytes({1, 25}) + Le32(70));
    target.ReadFromStream(remove);
    ASSERT_EQ(target.GetPackCount(), 2u);
    EXPECT_EQ(target.GetPack(1)->GetDescription(), "Third");

    // A stream already failed throws DispatchReadError with the set's Describe text.
    std::istringstream failed;
    failed.setstate(std::ios::failbit);
    try {
        target.ReadFromStream(failed);
        ADD_FAILURE() << "no exception";
    } catch (const DatabaseRecord::DispatchReadError& e) {
        EXPECT_STREQ(e.what(), "Attempt to read from faulty stream: PacksCollection: 0");
    }
}

TEST_F(PackRecordForms, PackArchiveGoldenAndRoundTrip)
{
    auto pack = SamplePack();
    pack->SetRecordId(3);
    const auto bytes = Stored(*pack);
    // Layout: record ID, description as a one-byte length and characters, price 1999 as 0xCF 0x07
    // 0 0, short description, flags 1 0 1 0 1 0, line count 2. Each line follows as product ID,
    // quantity, mono byte and mount byte, ten bytes against the stream's twelve.
    const std::vector<std::uint8_t> expected{
        3, 0, 0, 0, 6,      'F', 'a', 'm', 'i', 'l', 'y', 0xCF, 0x07, 0, 0,      3, 'F', 'a', 'm', 1, 0, 1, 0, 1, 0,
        2, 0, 0, 0, PrintA, 0,   0,   0,   2,   0,   0,   0,    0,    1, PrintB, 0, 0,   0,   5,   0, 0, 0, 1, 0};
    EXPECT_EQ(bytes, expected);

    PackDetails copy;
    // Loading replaces the copy's own line, sets the ID and clears the fully marked mask.
    copy.SetAllFields();
    copy.AddItem(Line(PrintB, 1));
    CArchive in(CArchive::load, bytes);
    copy.Load(in);
    EXPECT_TRUE(in.IsBufferEmpty());
    ExpectSamePack(copy, *pack);
    EXPECT_EQ(copy.GetRecordId(), 3);
    EXPECT_EQ(copy.GetChangedMask(), 0u);

    ExpectEveryPrefixEndsEarly(bytes, [](CArchive& a) {
        PackDetails p;
        p.Load(a);
    });
    // A line count of 4,294,967,295 in front of one line.
    auto huge = bytes;
    // Offset of the line count: ID 4, "Family" 1+6, price 4, "Fam" 1+3, six flags; 4 + 7 + 4 + 4 +
    // 6 = 25.
    const std::size_t countAt = 4 + 7 + 4 + 4 + 6;
    huge[countAt] = huge[countAt + 1] = huge[countAt + 2] = huge[countAt + 3] = 0xFF;
    PackDetails p;
    CArchive hugeIn(CArchive::load, huge);
    // A count far beyond the remaining bytes throws CArchiveException.
    EXPECT_THROW(p.Load(hugeIn), CArchiveException);
}

TEST_F(PackRecordForms, PackArchiveFlagsByVersion)
{
    // Each flag byte of an archive of version v, in field order, and where
    // NoPrintWeb comes from when the archive lacks it.
    struct Case
    {
        double version;
        bool printForm, printWeb, pandp, addOn, qtyDiscount, mixin;
    };
    // Each neighbouring pair straddles one threshold. Flags appear at these versions: NoPrintForm
    // 2.03, NoPrintWeb 2.0391, NoPandP 2.0452, AddOn 2.0541, NoQtyDiscount 2.0542, ImageMixin
    // 2.4111.
    const Case cases[] = {
        {2.0299, false, false, false, false, false, false}, {2.03, true, false, false, false, false, false},
        {2.039, true, false, false, false, false, false},   {2.0391, true, true, false, false, false, false},
        {2.0451, true, true, false, false, false, false},   {2.0452, true, true, true, false, false, false},
        {2.054, true, true, true, false, false, false},     {2.0541, true, true, true, true, false, false},
        {2.0542, true, true, true, true, true, false},      {2.411, true, true, true, true, true, false},
        {2.4111, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        CArchive out;
        // Only archives newer than 2.2 begin with the record ID.
        if (c.version > 2.2)
            out << std::int32_t{8};
        out << std::string("D") << std::int32_t{100} << std::string("S");
        // Stored flags alternate from NoPrintForm: 1, 0, 1, 1, 0, 1.
        const bool stored[] = {true, false, true, true, false, true};
        const bool present[] = {c.printForm, c.printWeb, c.pandp, c.addOn, c.qtyDiscount, c.mixin};
        for (int i = 0; i < 6; ++i)
            if (present[i])
                out << static_cast<std::uint8_t>(stored[i]);
        // PrintB has no mounts, so a mount read as true can only come from the stored byte 1.
        out << std::uint32_t{1} << std::int32_t{PrintB} << std::uint32_t{2} << std::uint8_t{1} << std::uint8_t{1};

        theFileVersion = c.version;
        PackDetails pack;
        pack.SetNoQtyDiscount(true); // a flag not read keeps its value
        CArchive in(CArchive::load, out.Bytes());
        pack.Load(in);
        EXPECT_TRUE(in.IsBufferEmpty()) << c.version;
        EXPECT_EQ(pack.GetNoPrintForm(), c.printForm) << c.version;
        // Without its own byte, NoPrintWeb copies NoPrintForm: at 2.03 the stored 1 makes it true.
        // With its own byte it is the stored 0.
        EXPECT_EQ(pack.GetNoPrintWeb(), c.printWeb ? false : pack.GetNoPrintForm()) << c.version;
        EXPECT_EQ(pack.GetNoPandP(), c.pandp) << c.version;
        EXPECT_EQ(pack.GetAddOn(), c.addOn) << c.version;
        // When present, NoQtyDiscount is the stored 0; when absent, it keeps the true set before
        // loading.
        EXPECT_EQ(pack.GetNoQtyDiscount(), c.qtyDiscount ? false : true) << c.version;
        EXPECT_EQ(pack.GetImageMixin(), c.mixin) << c.version;
        ASSERT_EQ(pack.GetItems().size(), 1u);
        EXPECT_TRUE(pack.GetItems()[0].mono);
        EXPECT_TRUE(pack.GetItems()[0].mount);
    }
}

TEST_F(PackRecordForms, PackArchiveLinesOfOldVersions)
{
    // One line of a product with mounts and one without, in the forms of
    // each era: mono absent, as 32 bits, as a byte; a dropped byte between
    // 1.843 and 1.852; the mount flag from 2.029 on.
    struct Case
    {
        double version;
        const char* shortDescription;
        bool mountFromProduct; // else the stored byte (0: not mounted)
        bool expectMountA;
    };
    // Up to 2.029 PrintA's mount comes from the product. A short description containing "nomount"
    // in any letter case turns it off. From 2.0291 the mount is the stored byte, here 0.
    const Case cases[] = {
        {1.05, "x", true, true},     {1.5, "Family NoMount", true, false},
        {1.581, "x", true, true},    {1.6, "x", true, true},
        {1.77, "x", true, true},     {1.78, "x", true, true},
        {1.843, "x", true, true},    {1.845, "nomount", true, false},
        {1.852, "x", true, true},    {2.029, "x", true, true},
        {2.0291, "x", false, false}, {2.453, "NOMOUNT", false, false},
    };
    for (const Case& c : cases) {
        const double v = c.version;
        CArchive out;
        if (v > 2.2)
            out << std::int32_t{1};
        out << std::string("Family") << std::int32_t{500};
        if (v > 1.05)
            out << std::string(c.shortDescription);
        if (v > 2.0299)
            out << std::uint8_t{0};
        if (v > 2.039)
            out << std::uint8_t{0};
        if (v > 2.0451)
            out << std::uint8_t{0};
        if (v > 2.054)
            out << std::uint8_t{0};
        if (v > 2.0541)
            out << std::uint8_t{0};
        if (v > 2.411)
            out << std::uint8_t{0};
        out << std::uint32_t{3};
        for (std::int32_t id : {std::int32_t{PrintA}, std::int32_t{PrintB}, std::int32_t{999}}) {
            out << id << std::uint32_t{4};
            // Mono is absent up to 1.581. Above 1.581 up to 1.77 it is 32 bits, here 2, read as
            // true; after 1.77 it is a byte.
            if (v > 1.77)
                out << std::uint8_t{1};
            else if (v > 1.581)
                out << std::int32_t{2};
            // Only 1.845 falls in this gap, and its byte 7 must be skipped for the buffer to end
            // empty.
            if (v > 1.843 && v < 1.852)
                out << std::uint8_t{7};
            if (v > 2.029)
                out << std::uint8_t{0};
        }
        theFileVersion = v;
        PackDetails pack;
        CArchive in(CArchive::load, out.Bytes());
        pack.Load(in);
        EXPECT_TRUE(in.IsBufferEmpty()) << v;
        // Before short descriptions were stored, the short description defaults to the long one.
        EXPECT_EQ(pack.GetShortDescription(), v > 1.05 ? c.shortDescription : "Family") << v;
        ASSERT_EQ(pack.GetItems().size(), 3u);
        for (const PackItem& item : pack.GetItems()) {
            EXPECT_EQ(item.quantity, 4u);
            EXPECT_EQ(item.mono, v > 1.581) << v;
        }
        // PrintA has a mount, PrintB none, 999 is not in the catalogue.
        EXPECT_EQ(pack.GetItems()[0].mount, c.expectMountA) << v;
        EXPECT_FALSE(pack.GetItems()[1].mount) << v;
        EXPECT_FALSE(pack.GetItems()[2].mount) << v;
    }
    EXPECT_FALSE(theProductCatalog.FindProduct(999));
}

TEST_F(PackRecordForms, SetArchiveRoundTripAndVersions)
{
    PacksCollection set;
    set.SetRecordId(9);
    set.SetMountType(20);
    set.SetServiceType(1);
    set.AddPack(SamplePack());
    set.AddPack(MakePack("Second", {Line(Reprint, 1)}, 250));
    const auto bytes = Stored(set);
    const std::vector<std::uint8_t> head{9, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    // The set archive begins with record ID 9, mount type 20, service type 1 and pack count 2, as
    // 32-bit little-endian values.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 16), head);

    PacksCollection copy;
    // The copy's own pack and marked fields give way to exactly the two stored packs and an empty
    // mask.
    copy.AddPack(MakePack("Old", {}));
    copy.SetAllFields();
    CArchive in(CArchive::load, bytes);
    copy.Load(in);
    EXPECT_TRUE(in.IsBufferEmpty());
    EXPECT_EQ(copy.GetRecordId(), 9);
    EXPECT_EQ(copy.GetMountType(), 20);
    EXPECT_EQ(copy.GetServiceType(), 1);
    ASSERT_EQ(copy.GetPackCount(), 2u);
    ExpectSamePack(*copy.GetPack(0), *set.GetPack(0));
    ExpectSamePack(*copy.GetPack(1), *set.GetPack(1));
    EXPECT_EQ(copy.GetChangedMask(), 0u);

    ExpectEveryPrefixEndsEarly(bytes, [](CArchive& a) {
        PacksCollection s;
        s.Load(a);
    });

    // Old versions: mount type 1 and service type 2 when absent; a dropped
    // number between 2.451 and 2.453.
    for (double v : {2.029, 2.0292, 2.0293, 2.0294, 2.451, 2.452, 2.453}) {
        CArchive old;
        if (v > 2.0292)
            old << std::int32_t{30};
        if (v > 2.0293)
            old << std::int32_t{0};
        if (v > 2.451 && v < 2.453)
            old << std::int32_t{-77};
        old << std::uint32_t{0};
        theFileVersion = v;
        PacksCollection s;
        s.SetMountType(5);
        s.SetServiceType(5);
        s.SetRecordId(4);
        std::vector<std::uint8_t> withId;
        if (v > 2.2)
            withId = {8, 0, 0, 0};
        withId.insert(withId.end(), old.Bytes().begin(), old.Bytes().end());
        CArchive oldIn(CArchive::load, withId);
        s.Load(oldIn);
        EXPECT_TRUE(oldIn.IsBufferEmpty()) << v;
        EXPECT_EQ(s.GetRecordId(), v > 2.2 ? 8 : 4);
        EXPECT_EQ(s.GetMountType(), v > 2.0292 ? 30 : 1) << v;
        EXPECT_EQ(s.GetServiceType(), v > 2.0293 ? 0 : 2) << v;
    }
}

TEST_F(PackRecordForms, SetArchiveKeepsThirtyThreePacks)
{
    PacksCollection set;
    for (int i = 0; i < 40; ++i)
        set.AddPack(MakePack("Pack " + std::to_string(i), {Line(PrintA, 1)}));
    PacksCollection copy;
    CArchive in(CArchive::load, Stored(set));
    copy.Load(in);
    // Of forty stored packs, the first thirty-three load in order, so "Pack 32" is last.
    ASSERT_EQ(copy.GetPackCount(), 33u);
    EXPECT_EQ(copy.GetPack(32)->GetDescription(), "Pack 32");

    // A pack count of 4,294,967,295 with no packs after it.
    CArchive huge(CArchive::load, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    PacksCollection s;
    EXPECT_THROW(s.Load(huge), CArchiveException);
}

TEST_F(PackRecordForms, ArchiveOfTheWrongDirection)
{
    PacksCollection set;
    set.AddPack(SamplePack());
    CArchive loading(CArchive::load, {});
    CArchive storing;
    // Storing into a loading archive or loading from a storing one throws, for the set and for a
    // pack alike.
    EXPECT_THROW(set.Store(loading), CArchiveException);
    EXPECT_THROW(set.Load(storing), CArchiveException);
    EXPECT_THROW(set.GetPack(0)->Store(loading), CArchiveException);
    EXPECT_THROW(set.GetPack(0)->Load(storing), CArchiveException);
}
