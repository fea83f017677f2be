// The catalogue's look-ups by Medium and Short name answer exactly what a walk
// of the products in ascending ID order answers, after the catalogue is read,
// copied or loaded and after a product is added or removed.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RecordFormsFixture.h"
#include "model/ProductCatalog.h"
#include "platform/LooseCombo.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Controls.h"

using namespace catalogue_test;

namespace {

// The rule itself: the first product in ascending ID order whose name of
// the form equals the text; names with aliases are not generated here.
std::int32_t Walk(const ProductCatalog& catalogue, bool medium, const std::string& name)
{
    for (const auto& [id, product] : catalogue.GetProducts()) {
        if (!product)
            continue;
        const std::string& own = medium ? product->GetMediumName() : product->GetShortName();
        if (own == name)
            return static_cast<std::int32_t>(id);
    }
    return -1;
}

// Few distinct names so that many products share one, some names differing
// only in case, length or a last byte.
const std::vector<std::string> names = {"Print",
                                        "print",
                                        "Print ",
                                        "Prin",
                                        "Print\xE9",
                                        "",
                                        "7x5",
                                        "7x5 ",
                                        "A",
                                        "Canvas wrap 12x10",
                                        "Canvas wrap 12x11",
                                        "Canvas wrap 12x1"};

class ProductNameLookupTest : public CatalogueTest
{
protected:
    // Every name above, and one no product bears, in both forms.
    void ExpectSameAsWalk(const ProductCatalog& catalogue, const std::string& when)
    {
        std::vector<std::string> probes = names;
        probes.push_back("Nowhere");
        for (const std::string& name : probes) {
            EXPECT_EQ(catalogue.GetProductIdByMediumName(name), Walk(catalogue, true, name))
                << when << ": Medium \"" << name << '"';
            EXPECT_EQ(catalogue.GetProductIdByShortName(name), Walk(catalogue, false, name))
                << when << ": Short \"" << name << '"';
        }
        // Looked up together in one walk, each answers as alone, also a name
        // asked for twice.
        probes.push_back(probes.front());
        const std::vector<std::int32_t> ids = catalogue.GetProductIdsByMediumName(probes);
        ASSERT_EQ(ids.size(), probes.size());
        for (std::size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(ids[i], Walk(catalogue, true, probes[i])) << when << ": together, Medium \"" << probes[i] << '"';
    }

    // Every name a product bears, against the walk's answer found for all
    // of them in one walk.
    void ExpectEveryNameAsWalk(const ProductCatalog& catalogue, const std::string& when)
    {
        std::map<std::string, std::int32_t> firstMedium, firstShort;
        for (const auto& [id, product] : catalogue.GetProducts()) {
            if (!product)
                continue;
            firstMedium.emplace(product->GetMediumName(), static_cast<std::int32_t>(id));
            firstShort.emplace(product->GetShortName(), static_cast<std::int32_t>(id));
        }
        for (const auto& [name, id] : firstMedium)
            ASSERT_EQ(catalogue.GetProductIdByMediumName(name), id) << when << ": Medium \"" << name << '"';
        for (const auto& [name, id] : firstShort)
            ASSERT_EQ(catalogue.GetProductIdByShortName(name), id) << when << ": Short \"" << name << '"';
    }

    ProductRow RandomRow(int id)
    {
        return ProductRow()
            .Set("ID", id)
            .Set("Long", "Product " + std::to_string(id))
            .Set("Medium", Pick())
            .Set("Short", Pick());
    }

    std::string Pick() { return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)]; }

    std::mt19937 random{20261216};
};

// A product's stream form as a catalogue's added child.
std::string AddedProductStream(std::int32_t recordId, std::uint32_t id, const std::string& medium,
                               const std::string& shortName)
{
    using namespace record_test;
    auto text = [](const std::string& t) { return Le32(static_cast<std::int64_t>(t.size())) + t; };
    return Bytes({0, ctProductDetails}) + Le32(recordId) + Bytes({2}) + Le16(0) + text("Long") + Le16(1) +
           text(medium) + Le16(2) + text(shortName) + Le16(6) + Le32(id) + Le16(54);
}

} // namespace

TEST_F(ProductNameLookupTest, ReadCatalogueWithRepeatedNames)
{
    for (int round = 0; round < 20; ++round) {
        std::vector<ProductRow> rows;
        // IDs in no order, some repeated (the first row stays).
        for (int i = 0; i < 60; ++i)
            rows.push_back(RandomRow(std::uniform_int_distribution<int>(0, 80)(random)));
        const std::string text = CatalogueFileText(rows, MountSectionText({"No Mount"}, {}));
        ProductCatalog catalogue;
        ASSERT_TRUE(ReadCatalogueText(catalogue, text));
        ExpectSameAsWalk(catalogue, "round " + std::to_string(round));
        // The program's own catalogue, which adds nothing from another one
        // after reading: several products without a short name, read in no
        // order, leave the empty name to the lowest ID.
        ASSERT_TRUE(ReadCatalogueText(theProductCatalog, text));
        ExpectSameAsWalk(theProductCatalog, "the program's catalogue, round " + std::to_string(round));
        ResetGlobalCatalogue();
    }
}

TEST_F(ProductNameLookupTest, AddedAndRemovedProductsAreFollowed)
{
    std::vector<ProductRow> rows;
    for (int id = 1; id <= 40; ++id)
        rows.push_back(RandomRow(id * 3));
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, CatalogueFileText(rows, MountSectionText({"No Mount"}, {}))));
    ExpectSameAsWalk(catalogue, "read");

    // Added by the catalogue's stream form: a low ID that takes a name over.
    {
        std::istringstream in(AddedProductStream(900, 1, "Print", "7x5"));
        catalogue.ReadFromStream(in);
        ASSERT_TRUE(catalogue.FindProduct(1));
    }
    ExpectSameAsWalk(catalogue, "added");

    // Removed by its record ID (the stream's products all have record ID 0:
    // the lowest product ID goes).
    {
        using namespace record_test;
        std::istringstream in(Bytes({1, ctProductDetails}) + Le32(0));
        catalogue.ReadFromStream(in);
        ASSERT_FALSE(catalogue.FindProduct(1));
    }
    ExpectSameAsWalk(catalogue, "removed");

    // Copies and assignment.
    ProductCatalog copy(catalogue);
    ExpectSameAsWalk(copy, "copy");
    ProductCatalog assigned;
    assigned = copy;
    ExpectSameAsWalk(assigned, "assigned");

    // Through the archive form.
    {
        CArchive store;
        catalogue.Store(store);
        CArchive load(CArchive::load, store.Bytes());
        ProductCatalog loaded;
        loaded.Load(load);
        ExpectSameAsWalk(loaded, "loaded");
    }

    // Emptied and read again.
    catalogue = ProductCatalog();
    ExpectSameAsWalk(catalogue, "cleared");
    EXPECT_EQ(catalogue.GetProductIdByMediumName("Print"), -1);
    ASSERT_TRUE(ReadCatalogueText(catalogue,
                                  CatalogueFileText({RandomRow(5), RandomRow(4)}, MountSectionText({"No Mount"}, {}))));
    ExpectSameAsWalk(catalogue, "read again");
}

// A large catalogue, read and then indexed again after a product is added,
// answers as the walk, for every name of every product.
TEST_F(ProductNameLookupTest, LargeTablesFollowTheRule)
{
    std::vector<ProductRow> rows;
    for (int id = 1; id <= 20000; ++id) {
        ProductRow row = RandomRow(id * 7);
        if (id % 4 == 0)
            row.Set("Medium", "M" + std::to_string(id % 3000)).Set("Short", "S" + std::to_string(id));
        rows.push_back(row);
    }
    // A row that repeats a short name is left out.
    std::set<std::string> shortNames;
    std::size_t kept = 0;
    for (const ProductRow& row : rows)
        kept += shortNames.insert(row.Get("Short")).second || row.Get("Short").empty();
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, CatalogueFileText(rows, MountSectionText({"No Mount"}, {}))));
    ASSERT_EQ(catalogue.GetProducts().size(), kept);
    for (const char* when : {"read", "after a product was added"}) {
        ExpectSameAsWalk(catalogue, when);
        ExpectEveryNameAsWalk(catalogue, when);
        if (HasFatalFailure())
            return;
        std::istringstream in(AddedProductStream(900, 3, "M5", "S8"));
        catalogue.ReadFromStream(in);
        ASSERT_TRUE(catalogue.FindProduct(3));
    }
}

TEST_F(ProductNameLookupTest, TheHighestIdReadsAsNoProduct)
{
    // ID 4294967295 answers -1, found by its Medium or its Short name.
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(
        catalogue,
        CatalogueFileText({ProductRow().Set("ID", "4294967295").Set("Long", "L").Set("Medium", "Top").Set("Short", "T"),
                           ProductRow().Set("ID", 8).Set("Long", "L").Set("Medium", "Low").Set("Short", "U")},
                          MountSectionText({"No Mount"}, {}))));
    EXPECT_EQ(catalogue.GetProductIdByMediumName("Top"), -1);
    EXPECT_EQ(catalogue.GetProductIdByShortName("T"), -1);
    EXPECT_EQ(catalogue.GetProductIdByShortName("U"), 8);
}

TEST_F(ProductNameLookupTest, ProductListsShowTheProductsAsTheyAreWhenFilled)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(
        catalogue,
        CatalogueFileText(
            {ProductRow().Set("ID", 1).Set("Long", "L").Set("Medium", "One").Set("Order", 2),
             ProductRow().Set("ID", 2).Set("Long", "L").Set("Medium", "Two").Set("Order", 1),
             ProductRow().Set("ID", 3).Set("Long", "L").Set("Medium", "Old").Set("Order", 3).Set("Discontinued", 1)},
            MountSectionText({"No Mount"}, {}))));
    LooseCombo a, b, all;
    catalogue.FillProductCombo(a.combo, true);
    catalogue.FillProductCombo(b.combo, true);
    catalogue.FillProductCombo(all.combo, false);
    EXPECT_EQ(a.Texts(), (std::vector<std::string>{"Two", "One"}));
    EXPECT_EQ(b.Texts(), (std::vector<std::string>{"Two", "One"}));
    EXPECT_EQ(all.Texts(), (std::vector<std::string>{"Two", "One", "Old"}));

    // Product 2 becomes a copy of the discontinued one: the next list has
    // the change, the lists already filled keep what they showed.
    catalogue.FindProduct(2)->CopyFrom(*catalogue.FindProduct(3));
    LooseCombo c;
    catalogue.FillProductCombo(c.combo, false);
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"One", "Old", "Old"}));
    EXPECT_EQ(a.Texts(), (std::vector<std::string>{"Two", "One"}));
    // A list that already has entries gets the names after them.
    catalogue.FillProductCombo(c.combo, true);
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"One", "Old", "Old", "One"}));
    // A change to one list leaves the others as they are.
    a.combo.DeleteString(0);
    EXPECT_EQ(a.Texts(), (std::vector<std::string>{"One"}));
    EXPECT_EQ(b.Texts(), (std::vector<std::string>{"Two", "One"}));
}

TEST_F(ProductNameLookupTest, ListsFilledTogetherEachHoldTheirOwnEntries)
{
    ProductCatalog catalog;
    ASSERT_TRUE(ReadCatalogueText(
        catalog, CatalogueFileText({ProductRow().Set("ID", 1).Set("Long", "L").Set("Medium", "One").Set("Order", 2),
                                    ProductRow().Set("ID", 2).Set("Long", "L").Set("Medium", "Two").Set("Order", 1)},
                                   MountSectionText({"No Mount"}, {}))));
    WindowState windows[] = {{nullptr, ControlKind::ComboBox, 1001}, {nullptr, ControlKind::ComboBox, 1002}};
    CComboBox combos[2];
    for (int i = 0; i < 2; ++i)
        combos[i].Attach(&windows[i]);
    catalog.FillProductCombos(combos, 2, true);
    const auto texts = [](const WindowState& w) {
        std::vector<std::string> t;
        for (const ListEntry& e : w.entries)
            t.push_back(e.text);
        return t;
    };
    EXPECT_EQ(texts(windows[0]), (std::vector<std::string>{"Two", "One"}));
    EXPECT_EQ(texts(windows[1]), (std::vector<std::string>{"Two", "One"}));
    combos[1].DeleteString(0);
    EXPECT_EQ(texts(windows[0]), (std::vector<std::string>{"Two", "One"}));
    EXPECT_EQ(texts(windows[1]), (std::vector<std::string>{"One"}));
    for (CComboBox& combo : combos)
        combo.Detach();
}
