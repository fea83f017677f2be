/*
 * Tests the base class of the database records through two small records: TestRecord fills in
 * every hook and logs its stream calls, while BareRecord keeps the base's defaults. The tests
 * cover the record id and the 64-bit mask of changed fields. They check that copying carries only
 * the derived class's fields and that CloneInto checks the target's class. They also cover the
 * order of calls when a record is read new from a stream, the visiting rules of the traversal
 * actions, and the table of class-type codes and names.
 */
#include "common/DatabaseRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

namespace {

// A small record with a few fields, as the record classes are built.
class TestRecord : public Archivable, public DatabaseRecord
{
public:
    // The only field that copies, clones and the archive carry; the base's id, mask and owner stay
    // behind.
    int value = 0;
    // Not owned by the record; when set, ReadFromStream and OnCreatedFromStream append to it, so a
    // test sees the order the base calls them in.
    std::vector<std::string>* log = nullptr;

    std::string Describe() const override
    {
        return "TestRecord: " + std::to_string(static_cast<unsigned>(GetRecordId()));
    }
    void SetAllFields() override
    {
        // Marks fields 0, 1 and 2, giving a mask of 7.
        for (std::uint16_t n = 0; n < 3; ++n)
            SetFieldChanged(n);
    }
    void WriteToStream(bool, std::ostream&, bool) override {}
    void ReadFromStream(std::istream&) override
    {
        if (log)
            log->push_back("read");
    }
    // With no target the caller owns the new record; with a target of another class the cast
    // fails, nothing is written and nullptr comes back.
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override
    {
        if (!target)
            return new TestRecord(*this);
        auto* same = dynamic_cast<TestRecord*>(target);
        if (same)
            same->value = value;
        return same;
    }
    void OnCreatedFromStream() override
    {
        if (log)
            log->push_back("created");
    }
    // Answers twice the value it is given and marks itself counted, so a TraversalQueryAction made
    // with 21 collects 42 for each counted record.
    int TraversalQuery(std::uint8_t, std::uint8_t, std::int32_t, std::int32_t v, bool& counted) override
    {
        counted = true;
        return v * 2;
    }
    void TraversalHook3() override { ++hook3; }
    CArchive& Store(CArchive& ar) const override { return ar << value; }
    CArchive& Load(CArchive& ar) override { return ar >> value; }

    // Counts TraversalHook3 calls, so the hook test can tell hook 3 apart from another.
    int hook3 = 0;
};

// A record with only the base's behaviour.
class BareRecord : public Archivable, public DatabaseRecord
{
public:
    std::string Describe() const override { return "BareRecord"; }
    void SetAllFields() override {}
    void WriteToStream(bool, std::ostream&, bool) override {}
    void ReadFromStream(std::istream&) override {}
    DatabaseRecord* CloneInto(DatabaseRecord*) const override { return nullptr; }
    CArchive& Store(CArchive& ar) const override { return ar; }
    CArchive& Load(CArchive& ar) override { return ar; }
};

class CountingAction : public DatabaseRecord::TraverseAction
{
public:
    // Counts and always asks to go on; the base's Traverse must not call it at all.
    bool Visit(DatabaseRecord*) override
    {
        ++visits;
        return true;
    }
    int visits = 0;
};

TEST(DatabaseRecord, NewRecordState)
{
    BareRecord r;
    EXPECT_FALSE(r.HasRecordId());
    EXPECT_EQ(r.GetRecordId(), 0);
    EXPECT_FALSE(r.HasOwner());
    // Runs past bit 63 to show that numbers beyond the mask read as unchanged.
    for (std::uint16_t n = 0; n < 70; ++n)
        EXPECT_FALSE(r.IsFieldChanged(n)) << n;
    EXPECT_EQ(r.GetChangedMask(), 0u);
}

TEST(DatabaseRecord, SetRecordIdAnswersThePreviousId)
{
    BareRecord r;
    EXPECT_EQ(r.SetRecordId(7), 0);
    EXPECT_EQ(r.SetRecordId(9), 7);
    EXPECT_EQ(r.GetRecordId(), 9);
    EXPECT_TRUE(r.HasRecordId());
    // -1 still counts as an id, so HasRecordId is not a test for a positive number.
    EXPECT_EQ(r.SetRecordId(-1), 9);
    EXPECT_TRUE(r.HasRecordId());
}

TEST(DatabaseRecord, ChangedMaskBits)
{
    BareRecord r;
    r.SetFieldChanged(63);
    EXPECT_TRUE(r.IsFieldChanged(63));
    EXPECT_FALSE(r.IsFieldChanged(62));
    EXPECT_EQ(r.GetChangedMask(), std::uint64_t{1} << 63);
    // Field numbers beyond the mask address no bit.
    for (std::uint16_t n : {64, 65, 127, 128, 65535}) {
        // Set, test and clear all ignore numbers from 64 up, 65535 included, so the mask keeps
        // only bit 63.
        r.SetFieldChanged(n);
        EXPECT_FALSE(r.IsFieldChanged(n));
        r.ClearFieldChanged(n);
    }
    EXPECT_EQ(r.GetChangedMask(), std::uint64_t{1} << 63);

    for (std::uint16_t n : {0, 31, 32, 53})
        r.SetFieldChanged(n);
    // Clearing 31 leaves 32 set, across the line between the mask's two 32-bit halves.
    r.ClearFieldChanged(31);
    EXPECT_FALSE(r.IsFieldChanged(31));
    EXPECT_TRUE(r.IsFieldChanged(32));
    r.ClearChangedFields();
    for (std::uint16_t n = 0; n < 64; ++n)
        EXPECT_FALSE(r.IsFieldChanged(n));
}

TEST(DatabaseRecord, CopiesTakeNoneOfTheBaseState)
{
    TestRecord original;
    original.SetRecordId(12);
    original.SetAllFields();
    original.value = 5;

    TestRecord copy(original);
    EXPECT_EQ(copy.value, 5);
    EXPECT_EQ(copy.GetRecordId(), 0);
    EXPECT_EQ(copy.GetChangedMask(), 0u);
    EXPECT_FALSE(copy.HasOwner());

    TestRecord target;
    target.SetRecordId(3);
    target.SetFieldChanged(1);
    // Assignment takes value 5, but the target keeps its id 3 and its mask 2, which is 1 << 1 from
    // field 1.
    target = original;
    EXPECT_EQ(target.value, 5);
    EXPECT_EQ(target.GetRecordId(), 3);
    EXPECT_EQ(target.GetChangedMask(), 2u);
    EXPECT_FALSE(target.HasOwner());

    // The copy is its own owner even after the original is gone.
    auto heap = std::make_unique<TestRecord>();
    TestRecord survivor(*heap);
    heap.reset();
    EXPECT_FALSE(survivor.HasOwner());
}

TEST(DatabaseRecord, CloneIntoChecksTheTargetClass)
{
    TestRecord original;
    original.value = 8;
    original.SetRecordId(4);
    // The unique_ptr deletes the clone through DatabaseRecord, which needs that class's destructor
    // to be virtual.
    std::unique_ptr<DatabaseRecord> fresh(original.CloneInto(nullptr));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(static_cast<TestRecord&>(*fresh).value, 8);
    EXPECT_EQ(fresh->GetRecordId(), 0);
    BareRecord other;
    // A BareRecord target fails TestRecord's dynamic_cast.
    EXPECT_EQ(original.CloneInto(&other), nullptr);
}

TEST(DatabaseRecord, BaseDefaults)
{
    BareRecord r;
    CountingAction action;
    // The base Traverse visits nothing and answers false; NotifyChanged and TraversalQuery answer
    // 0, and TraversalQuery leaves counted at the true it was given.
    EXPECT_FALSE(r.Traverse(action));
    EXPECT_EQ(action.visits, 0);
    EXPECT_EQ(r.NotifyChanged(2, 0, 0), 0);
    bool counted = true;
    EXPECT_EQ(r.TraversalQuery(0, ctPackDetails, 1, 5, counted), 0);
    EXPECT_TRUE(counted);
}

TEST(DatabaseRecord, ReadNewFromStreamDoesNotStoreTheId)
{
    std::vector<std::string> log;
    TestRecord r;
    r.log = &log;
    r.SetRecordId(3);
    std::istringstream in;
    // The id 12 goes in but the record keeps 3, and the log shows OnCreatedFromStream runs before
    // ReadFromStream.
    r.ReadNewFromStream(in, 12);
    EXPECT_EQ(r.GetRecordId(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "read"}));
}

TEST(DatabaseRecord, DeletedThroughEitherBase)
{
    // A record deleted through a base runs its own destructor only when the
    // base's is virtual; the deletions below show a lost one under the
    // sanitizers, these checks in every build.
    EXPECT_TRUE(std::has_virtual_destructor<Archivable>::value);
    EXPECT_TRUE(std::has_virtual_destructor<DatabaseRecord>::value);
    Archivable* a = new TestRecord;
    delete a;
    DatabaseRecord* d = new TestRecord;
    delete d;
}

TEST(TraversalQueryAction, ModesAndParents)
{
    TestRecord r;
    r.SetRecordId(5);
    const struct
    {
        std::uint8_t mode;
        std::int32_t parentId;
        bool answer;
        int count;
    } cases[] = {
        {0, 0, false, 0}, {0, 7, true, 1}, {2, 0, true, 1}, {1, 7, false, 1}, {1, 0, false, 0},
    };
    // Mode 0 counts a record only with a nonzero parent and then answers true. Mode 2 counts and
    // answers true whatever the parent. Mode 1 counts with a nonzero parent but answers false.
    // Each count adds 2 × 21 = 42 to result.
    for (const auto& c : cases) {
        TraversalQueryAction action(c.mode, 21);
        action.parentId = c.parentId;
        EXPECT_EQ(action.Visit(&r), c.answer) << int(c.mode);
        EXPECT_EQ(action.count, c.count);
        EXPECT_EQ(action.result, c.count ? 42 : 0);
    }
    TestRecord noId;
    TraversalQueryAction action(2, 1);
    // A record without an id is skipped even in mode 2.
    EXPECT_FALSE(action.Visit(&noId));
    EXPECT_EQ(action.count, 0);
}

TEST(TraversalHookAction, CallsItsHookAndGoesOn)
{
    TestRecord r;
    TraversalHookAction<3> action;
    // The action calls the hook of its own number and answers true so the walk goes on; hook 1
    // leaves hook3 at 1.
    EXPECT_TRUE(action.Visit(&r));
    EXPECT_EQ(r.hook3, 1);
    TraversalHookAction<1> other;
    EXPECT_TRUE(other.Visit(&r));
    EXPECT_EQ(r.hook3, 1);
}

TEST(RecordClassType, CodesAndNames)
{
    // ClassTypeNames is indexed by code, so each name sits at its enumerator's numeric value.
    EXPECT_STREQ(ClassTypeNames[ctNull], "ctNull");
    EXPECT_STREQ(ClassTypeNames[ctDeletedOrder], "ctDeletedOrder");
    EXPECT_STREQ(ClassTypeNames[ctProductDetails], "ctProductDetails");
    const struct
    {
        int code;
        const char* name;
    } ours[] = {{16, "ctProductCatalog"},         {19, "ctMountData"},           {20, "ctMountSizeData"},
                {21, "ctProductDetails"},         {25, "ctPackDetails"},         {34, "ctPacksCollection"},
                {35, "ctReorderPacksCollection"}, {9, "ctCreditCardSalesReport"}};
    for (const auto& c : ours)
        EXPECT_STREQ(ClassTypeNames[c.code], c.name);
    EXPECT_EQ(ctProductCatalog, 16);
    EXPECT_EQ(ctPacksCollection, 34);
}

TEST(DispatchReadError, CarriesItsMessage)
{
    try {
        // what() hands back the message given at construction.
        throw DatabaseRecord::DispatchReadError("Attempt to read from faulty stream: PackDetails: 3: x");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Attempt to read from faulty stream: PackDetails: 3: x");
    }
}

} // namespace

TEST(DatabaseRecord, TraverseActionSetClassTypeAnswersThePrevious)
{
    CountingAction action;
    // SetClassType answers the type it replaces, ctNull for a new action, and keeps the new one in
    // classType.
    EXPECT_EQ(action.SetClassType(ctPackDetails), ctNull);
    EXPECT_EQ(action.SetClassType(ctProductDetails), ctPackDetails);
    EXPECT_EQ(action.classType, ctProductDetails);
}
