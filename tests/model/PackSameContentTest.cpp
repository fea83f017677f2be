// Two packs hold the same content when everything CopyFrom copies is equal:
// a difference in any one of it, a line's product name included, counts.
#include "model/PackDetails.h"

#include <gtest/gtest.h>

#include <functional>

#include "PackFixture.h"

using namespace pack_test;

namespace {

std::shared_ptr<PackDetails> Sample()
{
    // The second line, of UnknownProductId, is the one whose parts are varied below.
    auto pack = MakePack("Family", {Line(PrintA, 2, true), Line(UnknownProductId, 1)}, 1250);
    pack->SetShortDescription("Fam");
    return pack;
}

TEST(PackSameContent, EveryFieldCounts)
{
    const auto pack = Sample();
    PackDetails copy;
    // A CopyFrom copy compares equal, and so does the pack with itself.
    copy.CopyFrom(*pack);
    EXPECT_TRUE(copy.HasSameContent(*pack));
    EXPECT_TRUE(pack->HasSameContent(*pack));

    struct Change
    {
        const char* what;
        std::function<void(PackDetails&)> make;
    };
    const Change changes[] = {
        {"description", [](PackDetails& p) { p.SetDescription("Families"); }},
        {"short description", [](PackDetails& p) { p.SetShortDescription("F"); }},
        {"price", [](PackDetails& p) { p.SetPrice(Money(1251)); }},
        {"not on order forms", [](PackDetails& p) { p.SetNoPrintForm(true); }},
        {"not on web", [](PackDetails& p) { p.SetNoPrintWeb(true); }},
        {"no P and P", [](PackDetails& p) { p.SetNoPandP(true); }},
        {"add-on", [](PackDetails& p) { p.SetAddOn(true); }},
        {"no quantity discount", [](PackDetails& p) { p.SetNoQtyDiscount(true); }},
        {"image mix-in", [](PackDetails& p) { p.SetImageMixin(true); }},
        {"a line more", [](PackDetails& p) { p.AddItem(Line(PrintB, 1)); }},
    };
    // Each change is checked from both sides, showing the comparison is symmetric for every field.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        PackDetails changed;
        changed.CopyFrom(*pack);
        change.make(changed);
        EXPECT_FALSE(changed.HasSameContent(*pack));
        EXPECT_FALSE(pack->HasSameContent(changed));
    }

    // Each part of a line.
    const std::function<void(PackItem&)> lineChanges[] = {
        [](PackItem& l) { l.productId = PrintB; },   [](PackItem& l) { l.quantity = 3; },
        [](PackItem& l) { l.mono = true; },          [](PackItem& l) { l.mount = !l.mount; },
        [](PackItem& l) { l.unknownName = "Gone"; },
    };
    for (std::size_t i = 0; i < std::size(lineChanges); ++i) {
        SCOPED_TRACE(i);
        PackDetails changed;
        changed.SetDescription(pack->GetDescription());
        changed.SetShortDescription(pack->GetShortDescription());
        changed.SetPrice(pack->GetPrice());
        for (std::size_t j = 0; j < pack->GetItems().size(); ++j) {
            PackItem line = pack->GetItems()[j];
            if (j == 1)
                lineChanges[i](line);
            changed.AddItem(line);
        }
        EXPECT_FALSE(changed.HasSameContent(*pack));
    }
}

} // namespace
