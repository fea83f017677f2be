#pragma once
// Test support for the pack editor: a small catalogue with the products whose
// IDs carry a meaning, the editor opened on the headless backend, and the
// user's steps on a product row.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CodeGenerator.h"
#include "model/CatalogueFixture.h"
#include "model/PackDetails.h"
#include "model/ProductCatalog.h"
#include "platform/headless/HeadlessUi.h"
#include "res/CodeGeneratorTemplate.h"

namespace editor_test {

using catalogue_test::ProductRow;

// Product IDs of the test catalogue. Mount sizes: 0 "Small" (type 1 0.30,
// type 2 0.80), 1 "Large" (0.50, 1.20), 2 "Odd" (0.40, no type 2); type 0 is
// priced 0 everywhere.
enum : int
{
    PrintA = 5,       // Full 4.00, Data 3.00, Return 2.00; 1 mount, size 0; Discnt, IncDis; mono possible
    PrintB = 7,       // Full 2.50; no mounts; Discnt, IncDis; no mono
    Share = 10,       // Full 2.50; PricePercent 30
    DoubleMount = 12, // Full 6.00; 2 mounts, size 0
    OddPrint = 20,    // Full 3.33; 1 mount, size 2
    PandP = 30,
    Combi = 32,
    SpecialPrint = 38, // the Special flag set
    PrintMono = 43,    // "Print Mono", listed before "Print"
    Print = 44,
    Canvas = 50,   // no mounts possible; mono possible
    OldPrint = 60, // discontinued
    LateFee = 74,
    Advert = 78,
    Mounted = 123, // 1 mount, size 0
    StaffBoard = 138,
};

// A product of the test catalogues: its short name is its medium one; no
// mounts, but mounts possible.
inline ProductRow EditorProduct(int id, const std::string& medium, const std::string& longName, int order, double full)
{
    return ProductRow()
        .Set("ID", id)
        .Set("Medium", medium)
        .Set("Long", longName)
        .Set("Short", medium)
        .Set("Order", order)
        .Set("Full", std::to_string(full))
        .Set("Mounts", 0)
        .Set("MountsPossible", 1);
}

inline std::string EditorCatalogueText()
{
    const auto product = EditorProduct;
    const std::vector<ProductRow> rows = {
        product(PrintA, "Print A", "Print A 7x5", 10, 4.00)
            .Set("Data", "3")
            .Set("Return", "2")
            .Set("Mounts", 1)
            .Set("Discnt", 1)
            .Set("IncDis", 1)
            .Set("CanDoMono", 1),
        product(PrintB, "Print B", "Print B 6x4", 20, 2.50).Set("Discnt", 1).Set("IncDis", 1),
        product(Share, "Share", "Print priced from the pack", 50, 2.50).Set("PricePercent", 30),
        product(DoubleMount, "Double", "Double mount print", 30, 6.00).Set("Mounts", 2),
        product(OddPrint, "Odd", "Odd size print", 40, 3.33).Set("Mounts", 1).Set("MntSize", 2),
        product(PandP, "P and P", "Postage and Packing", 60, 1.00),
        product(Combi, "Combi", "Combination", 63, 0),
        product(SpecialPrint, "Special", "Special product", 64, 9.00).Set("Special", 1),
        product(PrintMono, "Print Mono", "Mono print", 5, 1.00),
        product(Print, "Print", "Plain print", 6, 1.00),
        product(Canvas, "Canvas", "Canvas wrap", 67, 20.00).Set("MountsPossible", 0).Set("CanDoMono", 1),
        product(OldPrint, "Old print", "Discontinued print", 7, 1.00).Set("Discontinued", 1),
        product(LateFee, "Late fee", "Late order fee", 61, 5.00),
        product(Advert, "Advert", "Advert board", 62, 0),
        product(Mounted, "Mounted", "Mounted print", 65, 3.00).Set("Mounts", 1),
        product(StaffBoard, "Staff board", "Staff board print", 66, 2.00),
    };
    return catalogue_test::CatalogueFileText(
        rows, catalogue_test::MountSectionText({"No Mount", "Standard", "Client"},
                                               {{"Small", {"0", "0.3", "0.8"}, {"0", "1", "2"}},
                                                {"Large", {"0", "0.5", "1.2"}, {"0", "3", "4"}},
                                                {"Odd", {"0", "0.4", "0"}, {"0", "5", "6"}}}));
}

// The product lists' entries: the catalogue's products by Order, the
// discontinued one left out.
inline std::vector<std::string> ListedProducts()
{
    return {"Print Mono", "Print",  "Print A", "Print B", "Double",  "Odd",         "Share", "P and P",
            "Late fee",   "Advert", "Combi",   "Special", "Mounted", "Staff board", "Canvas"};
}

// The pack as its pack-template row: what a comparison of two packs needs.
inline std::string PackText(const PackDetails& pack)
{
    std::ostringstream out;
    pack.WriteCsv(out);
    return out.str();
}

inline const ProductRowIds& RowIds(int row)
{
    return ProductRowControls[row];
}

// Chooses a product and types a quantity in a row (0-based), as a user does.
inline void SetRow(DialogDriver& d, int row, const std::string& product, const std::string& quantity)
{
    d.Select(RowIds(row).product, product);
    d.Type(RowIds(row).quantity, quantity);
}

// Every case starts with the test catalogue and ends with the global
// catalogue reset; unmet message expectations fail the case.
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue_test::ResetGlobalCatalogue();
        ASSERT_TRUE(catalogue_test::ReadCatalogueText(theProductCatalog, EditorCatalogueText()));
        ASSERT_EQ(theProductCatalog.GetProducts().size(), 16u);
    }
    void TearDown() override
    {
        ui.VerifyAllMet();
        catalogue_test::ResetGlobalCatalogue();
    }

    // The fields that every accepted pack needs.
    static void FillDescriptionAndPrice(DialogDriver& d, const std::string& price = "5.00")
    {
        d.Type(IDC_PACK_PRICE, price);
        d.Type(IDC_MAIN_DESCRIPTION, "Family portraits");
    }

    HeadlessUi ui;
};

} // namespace editor_test
