// Record stream and archive readers fed with damaged copies of valid forms:
// they may raise their own exceptions, never anything else, and never
// allocate by a count the data cannot hold (the sanitizer build would stop).

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "CatalogueFixture.h"
#include "PackFixture.h"
#include "model/MountData.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"

namespace {

using Bytes = std::string;

// Makes one to four edits at random places, stopping early if the bytes run out. Each edit
// overwrites a byte with a random value, overwrites it with 0xFF, cuts the text off at that place,
// or inserts a random byte there. A cut at place 0 empties the copy, which ends the loop.
Bytes Mutate(const Bytes& valid, std::mt19937& random)
{
    Bytes bytes = valid;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes[at] = static_cast<char>(0xFF); break;
        case 2: bytes.resize(at); break;
        default: bytes.insert(at, 1, static_cast<char>(random())); break;
        }
    }
    return bytes;
}

// Runs the reader on damaged copies; answers how many raised an exception.
int ExpectOnlyOwnExceptions(const Bytes& valid, const std::function<void(const Bytes&)>& read)
{
    // A fixed seed means every run feeds the same 1500 copies, so a failure can be repeated. Any
    // exception other than the two caught here leaves this function and fails the test. A copy
    // that reads without throwing counts for nothing.
    std::mt19937 random(20261216);
    int raised = 0;
    for (int i = 0; i < 1500; ++i) {
        const Bytes bytes = Mutate(valid, random);
        try {
            read(bytes);
        } catch (const DatabaseRecord::DispatchReadError&) {
            ++raised;
        } catch (const CArchiveException&) {
            ++raised;
        }
    }
    return raised;
}

// The valid form is the command bytes followed by the whole record (changedOnly false) with its
// end marker. Each damaged copy is read into a freshly constructed Record. The count of raised
// exceptions is not checked, because a damaged copy may still read without error.
template <class Record>
void StreamReaderHolds(Record& source, const Bytes& command)
{
    std::ostringstream out;
    out << command;
    source.WriteToStream(false, out, true);
    ExpectOnlyOwnExceptions(out.str(), [](const Bytes& bytes) {
        Record record;
        std::istringstream in(bytes);
        record.ReadFromStream(in);
    });
}

// The bytes are stored from the source, then each damaged copy is loaded into a freshly
// constructed Record through a loading archive.
template <class Record>
void ArchiveLoaderHolds(const Record& source)
{
    CArchive out;
    source.Store(out);
    const Bytes valid(out.Bytes().begin(), out.Bytes().end());
    const int raised = ExpectOnlyOwnExceptions(valid, [](const Bytes& bytes) {
        Record record;
        CArchive in(CArchive::load, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        record.Load(in);
    });
    EXPECT_GT(raised, 0); // cut copies end early
}

// Each test starts with theFileVersion set to ProgramVersion after PackTest's own setup.
class RecordFormsMutation : public pack_test::PackTest
{
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        theFileVersion = ProgramVersion;
    }
};

} // namespace

TEST_F(RecordFormsMutation, StreamReaders)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(
        catalogue_test::ReadCatalogueText(catalogue, catalogue_test::ReadFile(catalogue_test::SampleCataloguePath())));
    // Set again after the catalogue text is read, so that the forms below are written at
    // ProgramVersion whatever the reading left there.
    theFileVersion = ProgramVersion;
    const ProductDetails& product = *catalogue.GetProducts().begin()->second;
    ProductDetails productCopy;
    // A copy is used because StreamReaderHolds needs a non-const record and the catalogue hands
    // out a const one.
    productCopy.CopyFrom(product);
    StreamReaderHolds(productCopy, "\x02");
    StreamReaderHolds(catalogue, "\x02");
    MountData table;
    table.CopyFrom(catalogue.GetMountData());
    StreamReaderHolds(table, "\x02");
    MountSizeData size;
    size.CopyFrom(catalogue.GetMountData().GetSize(1));
    StreamReaderHolds(size, "\x02");

    auto pack = pack_test::MakePack("Family", {pack_test::Line(pack_test::PrintA, 2, true)}, 1200);
    StreamReaderHolds(*pack, "\x02");
    // A set with an added pack: the child's form follows the command.
    std::ostringstream child;
    pack->WriteToStream(false, child, true);
    PacksCollection set;
    // The prefix is built with an explicit length of 7 because it holds zero bytes, at which a
    // plain literal would end.
    StreamReaderHolds(set, Bytes("\x00\x19\x05\x00\x00\x00\x02", 7) + child.str());
}

TEST_F(RecordFormsMutation, ArchiveLoaders)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(
        catalogue_test::ReadCatalogueText(catalogue, catalogue_test::ReadFile(catalogue_test::SampleCataloguePath())));
    theFileVersion = ProgramVersion;
    ArchiveLoaderHolds(catalogue);
    ArchiveLoaderHolds(*catalogue.GetProducts().begin()->second);
    ArchiveLoaderHolds(catalogue.GetMountData());
    ArchiveLoaderHolds(catalogue.GetMountData().GetSize(0));

    PacksCollection set;
    // Two packs of different lines, so the set's form holds more than one child and GetPack(1)
    // names the second.
    set.AddPack(pack_test::MakePack("One", {pack_test::Line(pack_test::PrintA, 1)}, 100));
    set.AddPack(pack_test::MakePack("Two", {pack_test::Line(pack_test::PrintB, 2, false, true)}, 250));
    ArchiveLoaderHolds(set);
    ArchiveLoaderHolds(*set.GetPack(1));
}
