// The five texts of a product in their one block, against five plain
// strings, and the view through which a product answers a text.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/ProductTexts.h"

namespace {

using Model = std::array<std::string, ProductTexts::Count>;

void ExpectHolds(const ProductTexts& texts, const Model& model, const std::string& when)
{
    for (std::size_t slot = 0; slot < ProductTexts::Count; ++slot)
        EXPECT_EQ(texts.Get(static_cast<ProductTextSlot>(slot)), model[slot]) << when << ", slot " << slot;
}

void SetAll(ProductTexts& texts, const Model& model)
{
    std::string_view views[ProductTexts::Count];
    for (std::size_t slot = 0; slot < ProductTexts::Count; ++slot)
        views[slot] = model[slot];
    texts.SetAll(views);
}

// Texts of the lengths where the block's form changes (empty, one byte,
// the longest with one-byte lengths and one more), with zero and 8-bit bytes.
std::string RandomText(std::mt19937& random)
{
    static const std::size_t lengths[] = {0, 0, 1, 2, 15, 16, 254, 255, 256, 1000};
    const std::size_t length = lengths[random() % (sizeof lengths / sizeof lengths[0])];
    std::string text(length, ' ');
    for (char& c : text) {
        const unsigned pick = random() % 8;
        c = pick == 0 ? '\0' : pick == 1 ? '\xB8' : static_cast<char>('a' + random() % 26);
    }
    return text;
}

} // namespace

TEST(ProductTextsTest, ANewOneHoldsFiveEmptyTexts)
{
    ExpectHolds(ProductTexts(), Model{}, "new");
}

TEST(ProductTextsTest, EachTextAloneAndEveryOneButOne)
{
    for (std::size_t slot = 0; slot < ProductTexts::Count; ++slot) {
        for (const std::string& text : {std::string("x"), std::string(255, 'y'), std::string(256, 'z')}) {
            Model alone{};
            alone[slot] = text;
            ProductTexts texts;
            SetAll(texts, alone);
            ExpectHolds(texts, alone, "alone " + std::to_string(text.size()));

            Model allBut = {"long", "medium", "short", "four", "five"};
            allBut[slot].clear();
            allBut[(slot + 1) % ProductTexts::Count] = text;
            SetAll(texts, allBut);
            ExpectHolds(texts, allBut, "all but one, " + std::to_string(text.size()));
        }
    }
}

// Random changes, one text at a time and all five at once, compared with
// five strings after each; copies and assignments are checked to stand
// apart from the texts they came from.
TEST(ProductTextsTest, RandomChangesAgainstFiveStrings)
{
    std::mt19937 random(18);
    ProductTexts texts;
    Model model{};
    for (int step = 0; step < 3000; ++step) {
        const std::string when = "step " + std::to_string(step);
        switch (random() % 6) {
        case 0:
        case 1:
        case 2: {
            const auto slot = static_cast<ProductTextSlot>(random() % ProductTexts::Count);
            const std::string text = RandomText(random);
            texts.Set(slot, text);
            model[static_cast<std::size_t>(slot)] = text;
            break;
        }
        case 3:
            for (std::string& text : model)
                text = RandomText(random);
            SetAll(texts, model);
            break;
        case 4: {
            // A text given as a view of the block itself.
            const auto from = static_cast<ProductTextSlot>(random() % ProductTexts::Count);
            const auto to = static_cast<ProductTextSlot>(random() % ProductTexts::Count);
            texts.Set(to, texts.Get(from));
            model[static_cast<std::size_t>(to)] = model[static_cast<std::size_t>(from)];
            break;
        }
        default: {
            ProductTexts copy(texts);
            ExpectHolds(copy, model, when + " (copy)");
            ProductTexts assigned;
            assigned.Set(ProductTextSlot::Medium, "before");
            assigned = copy;
            copy.Set(ProductTextSlot::Long, "changed");
            ExpectHolds(assigned, model, when + " (assigned)");
            texts = assigned;
            const ProductTexts& same = texts;
            texts = same;
            break;
        }
        }
        ExpectHolds(texts, model, when);
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ProductTextTest, ComparesConvertsAndPrintsAsItsText)
{
    ProductTexts texts;
    texts.Set(ProductTextSlot::Short, "Combi");
    const ProductText text(texts.Get(ProductTextSlot::Short));
    const std::string same = "Combi";
    EXPECT_TRUE(text == "Combi");
    EXPECT_FALSE(text != "Combi");
    EXPECT_TRUE(text != "combi");
    EXPECT_TRUE(text == same);
    EXPECT_TRUE(same == text);
    EXPECT_TRUE(text < std::string("Combj"));
    EXPECT_EQ(text, "Combi");

    const std::string copied = text;
    const std::string& bound = text;
    std::string assigned = "x";
    assigned = text;
    const std::string chosen = same.empty() ? text : std::string("other");
    EXPECT_EQ(copied, "Combi");
    EXPECT_EQ(bound, "Combi");
    EXPECT_EQ(assigned, "Combi");
    EXPECT_EQ(chosen, "other");

    std::ostringstream out;
    out << text << '|' << ProductText();
    EXPECT_EQ(out.str(), "Combi|");
    EXPECT_EQ(::testing::PrintToString(text), "\"Combi\"");

    // Zero bytes are part of the text.
    const std::string withZero("a\0b", 3);
    texts.Set(ProductTextSlot::Long, withZero);
    EXPECT_EQ(std::string(ProductText(texts.Get(ProductTextSlot::Long))), withZero);
}
