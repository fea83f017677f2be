// The entries of combo boxes and list boxes: the searches answer by the
// rule (from after start, round, a-z without case), and lists filled from
// one list never see one another's changes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/LooseCombo.h"
#include "platform/framework/Controls.h"
#include "platform/framework/ListEntries.h"

namespace {

// The search as the lists have always done it: from after start, round to
// start itself, letters a-z compared without case.
int Reference(const std::vector<std::string>& texts, int start, const std::string& text, bool exact)
{
    auto fold = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    const int n = static_cast<int>(texts.size());
    if (n == 0)
        return -1;
    const std::string wanted = fold(text);
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const std::string entry = fold(texts[static_cast<std::size_t>(i)]);
        if (exact ? entry == wanted : entry.compare(0, wanted.size(), wanted) == 0 && entry.size() >= wanted.size())
            return i;
    }
    return -1;
}

// Texts that often repeat or begin one another, in several cases, with bytes
// above 127 (which keep their case).
std::string RandomText(std::mt19937& random)
{
    static const char* const parts[] = {"a", "A", "b", "Print", "PRINT", "print ", "\xC9", "\xE9", "7x5", " ", "z"};
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < count; ++i)
        text += parts[std::uniform_int_distribution<int>(0, 10)(random)];
    return text;
}

} // namespace

TEST(ListEntriesTest, SearchesAnswerByTheRule)
{
    std::mt19937 random(18);
    for (int size : {0, 1, 5, 63, 64, 65, 200, 1000}) {
        for (int round = 0; round < 4; ++round) {
            std::vector<std::string> texts;
            for (int i = 0; i < size; ++i)
                texts.push_back(RandomText(random));
            const EntryList list(texts);
            for (int probe = 0; probe < 300; ++probe) {
                const std::string text = probe % 5 == 0 && size > 0
                                             ? texts[static_cast<std::size_t>(probe) % texts.size()]
                                             : RandomText(random);
                const int start = std::uniform_int_distribution<int>(-2, size + 1)(random);
                for (bool exact : {true, false})
                    ASSERT_EQ(list.Find(start, text, exact), Reference(texts, start, text, exact))
                        << "size " << size << " start " << start << " \"" << text << "\" exact " << exact;
            }
        }
    }
}

TEST(ListEntriesTest, SearchesFollowChangesToTheEntries)
{
    std::mt19937 random(7);
    LooseCombo c;
    std::vector<std::string> texts;
    for (int i = 0; i < 150; ++i)
        texts.push_back(RandomText(random));
    c.combo.AddStrings(EntryList(texts));
    for (int step = 0; step < 200; ++step) {
        const std::string text = RandomText(random);
        switch (step % 3) {
        case 0: c.combo.AddString(text.c_str()); break;
        case 1: c.combo.InsertString(static_cast<int>(step % c.combo.GetCount()), text.c_str()); break;
        default: c.combo.DeleteString(static_cast<UINT>(step * 7 % c.combo.GetCount())); break;
        }
        const std::vector<std::string> now = c.Texts();
        const std::string probe = RandomText(random);
        ASSERT_EQ(c.combo.FindStringExact(-1, probe.c_str()), Reference(now, -1, probe, true)) << step;
        ASSERT_EQ(c.combo.FindString(-1, probe.c_str()), Reference(now, -1, probe, false)) << step;
        ASSERT_EQ(c.combo.FindStringExact(3, probe.c_str()), Reference(now, 3, probe, true)) << step;
    }
}

TEST(ListEntriesTest, ListsFilledFromOneListAreEachTheirOwn)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i)
        texts.push_back("Product " + std::to_string(i));
    const EntryList names(texts);
    LooseCombo a, b, sorted(CBS_SORT);
    a.combo.AddStrings(names);
    b.combo.AddStrings(names);
    EXPECT_EQ(a.Texts(), texts);

    // Every change to one list leaves the other as it was.
    const std::vector<std::string> before = b.Texts();
    a.combo.AddString("Added");
    a.combo.SetItemData(3, 9);
    a.combo.DeleteString(0);
    EXPECT_EQ(b.Texts(), before);
    EXPECT_EQ(b.combo.GetItemData(3), 0u);
    EXPECT_EQ(a.combo.GetItemData(2), 9u);
    EXPECT_EQ(a.combo.FindStringExact(-1, "Added"), 99);
    EXPECT_EQ(b.combo.FindStringExact(-1, "Added"), CB_ERR);
    b.combo.ResetContent();
    EXPECT_EQ(names.size(), 100u);

    // A sorting list puts each entry in its place, as AddString does; a list
    // that already has entries appends copies.
    sorted.combo.AddString("Product 5");
    sorted.combo.SetCurSel(0);
    sorted.combo.AddStrings(names);
    LooseCombo oneByOne(CBS_SORT);
    oneByOne.combo.AddString("Product 5");
    oneByOne.combo.SetCurSel(0);
    for (const std::string& t : texts)
        oneByOne.combo.AddString(t.c_str());
    EXPECT_EQ(sorted.Texts(), oneByOne.Texts());
    EXPECT_EQ(sorted.combo.GetCurSel(), oneByOne.combo.GetCurSel());
    LooseCombo appended;
    appended.combo.AddString("First");
    appended.combo.AddStrings(names);
    EXPECT_EQ(appended.combo.GetCount(), 101);
    EXPECT_EQ(appended.combo.FindStringExact(-1, "Product 0"), 1);
}
