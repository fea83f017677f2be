#pragma once
// Test support for the packs: a small catalogue with the products the pack
// and charge tests need, packs built line by line, and pack-template files
// written and read through the text-mode stream as the program does.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "CatalogueFixture.h"
#include "PackTemplateText.h"
#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "platform/system/TextStream.h"

namespace pack_test {

// Product IDs of data/PackTestCatalogue.csv. Mount sizes: 0 "Small" (type 1
// 0.30, type 2 0.80), 1 "Large" (0.50, 1.20), 2 "Odd" (0.40, no type 2);
// type 0 is priced 0 everywhere.
enum : int32_t
{
    PrintA = 5,       // Full 4.00, Data 3.00, Return 2.00; 1 mount, size 0; Discnt, IncDis, S Alone
    PrintB = 7,       // Full 2.50; no mounts; Discnt, IncDis
    Reprint = 8,      // Full 1.50; 1 mount, size 1; no discount
    Portrait = 9,     // Full 3.00; 1 mount, size 1; IncDis, S Alone; NonSAProductID 8
    Share = 10,       // Full 2.50; PricePercent 30; no mounts; Discnt, IncDis
    GroupPrint = 11,  // Full 5.00; Group, Compos, Column30Flag, S Alone; 1 mount, size 0
    DoubleMount = 12, // Full 6.00; 2 mounts, size 0; Column31Flag
    OddPrint = 20,    // Full 3.33; 1 mount, size 2 (no type 2 mount); Discnt
    EImage = 21,      // short name "SA EImage"
    Keyring = 22,     // short name "2Keyring"
    PandP = 30,       // short name "PandP"
    LostReprint = 24, // NonSAProductID 999, which the catalogue lacks; 1 mount, size 0
    Sizeless = 25,    // 1 mount, mount size 9 beyond the table
    Combi = 32,       // short name "Combi"
    SpecialProduct = 37,
    LateFee = 74, // S Alone
};

inline std::string DataPath(const std::string& name)
{
    return std::string(QM_TEST_DATA) + "/model/data/" + name;
}

inline void LoadPackTestCatalogue()
{
    std::ifstream in(DataPath("PackTestCatalogue.csv"), std::ios::binary);
    ASSERT_TRUE(in.is_open());
    ASSERT_TRUE(catalogue_test::ReadCatalogue(theProductCatalog, in));
    ASSERT_EQ(theProductCatalog.GetProducts().size(), 16u);
    ASSERT_EQ(theProductCatalog.GetMountData().GetSizeCount(), 3u);
}

// Every case starts with the test catalogue loaded and ends with the global
// catalogue reset.
class PackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue_test::ResetGlobalCatalogue();
        LoadPackTestCatalogue();
    }
    void TearDown() override { catalogue_test::ResetGlobalCatalogue(); }
};

inline PackItem Line(int32_t productId, uint32_t quantity, bool mount = false, bool mono = false)
{
    return PackItem(mono, productId, quantity, mount);
}

inline std::shared_ptr<PackDetails> MakePack(const std::string& description, std::initializer_list<PackItem> lines,
                                             int32_t pricePence = 0)
{
    auto pack = std::make_shared<PackDetails>();
    pack->SetDescription(description);
    pack->SetPrice(Money(pricePence));
    for (const PackItem& line : lines)
        pack->AddItem(line);
    return pack;
}

// Reads a pack-template file from its bytes; its first field must be the
// one the main dialog checks.
inline void ReadSetBytes(PacksCollection& set, const std::string& bytes)
{
    const PackTemplateRead read = ReadSetText(set, bytes);
    ASSERT_EQ(read.outcome, PackTemplateRead::Outcome::Read) << "row " << read.row << " " << read.column;
}

} // namespace pack_test
