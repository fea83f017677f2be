// Choosing a drop-down list's entry by typing the beginning of its text:
// keystrokes with the times they come at, and the entry each selects.
#include "TestDialogs.h"

#include "platform/framework/ListEntries.h"
#include "platform/framework/TypeAhead.h"
#include "platform/headless/HeadlessUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

const std::vector<std::string> products = {
    "Large Print",  // 0
    "Mat",          // 1
    "mini wallet",  // 2
    "Mug",          // 3
    "Mouse Mat",    // 4
    "Passport Set", // 5
    "10x8 Print",   // 6
    "Mug Deluxe",   // 7
    "\xC9tui",      // 8 (an E with an acute accent: no case of its own)
};

struct Keystroke
{
    char letter;
    std::uint64_t atMs;
    int selected; // the entry selected afterwards
};

struct Case
{
    const char* what;
    int selectedBefore;
    std::vector<Keystroke> keys;
};

TEST(TypeAhead, LettersSelectByTheBeginningOfAnEntry)
{
    const Case cases[] = {
        {"a letter selects the first entry with it", -1, {{'m', 0, 1}}},
        {"in any letter case", -1, {{'M', 0, 1}, {'p', 2000, 5}, {'L', 4000, 0}}},
        {"the next one after the selected entry", 3, {{'m', 0, 4}}},
        {"round to the top", 7, {{'m', 0, 1}}},
        {"the same letter steps through them",
         -1,
         {{'m', 0, 1}, {'m', 300, 2}, {'m', 600, 3}, {'M', 900, 4}, {'m', 1200, 7}, {'m', 1500, 1}}},
        {"letters in quick succession spell a beginning", -1, {{'m', 0, 1}, {'u', 400, 3}}},
        {"the selected entry itself when it begins so", 3, {{'m', 0, 4}, {'u', 400, 7}, {'g', 800, 7}}},
        {"the beginning grows while the letters come",
         -1,
         {{'m', 0, 1}, {'u', 500, 3}, {'g', 1000, 3}, {' ', 1500, 7}}},
        {"a second's pause begins afresh", -1, {{'m', 0, 1}, {'u', 1001, 1}}},
        {"a pause of a second still goes on", -1, {{'m', 0, 1}, {'u', 1000, 3}}},
        {"mixed case in quick succession", -1, {{'M', 0, 1}, {'I', 200, 2}, {'n', 400, 2}}},
        {"no entry begins so: the selection stays", 1, {{'x', 0, 1}, {'m', 2000, 2}, {'z', 2100, 2}}},
        {"digits and accented letters", -1, {{'1', 0, 6}, {'\xC9', 2000, 8}, {'\xE9', 4000, 8}}},
    };
    EntryList entries(products);
    for (const Case& c : cases) {
        TypeAhead typeAhead;
        int selected = c.selectedBefore;
        for (const Keystroke& k : c.keys) {
            const int found = typeAhead.Type(entries, selected, k.letter, k.atMs);
            if (found >= 0)
                selected = found;
            EXPECT_EQ(k.selected, selected) << c.what << ": '" << k.letter << "' at " << k.atMs << " ms";
        }
    }
}

TEST(TypeAhead, AnEmptyListSelectsNothing)
{
    TypeAhead typeAhead;
    EXPECT_EQ(-1, typeAhead.Type(EntryList(), -1, 'm', 0));
}

class TypeAheadDialog : public testing::Test
{
protected:
    HeadlessUi ui;
    TestDlg dlg;
};

// Typing on the list is a selection as an arrow key makes it: the dialog
// hears of each change, once.
TEST_F(TypeAheadDialog, ALetterSelectsWithTheSelectionsNotification)
{
    auto d = ui.Open(dlg);
    d.Focus(IDC_KIND);
    d.TypeLetter(IDC_KIND, 'f', 10'000);
    EXPECT_EQ(2, d.Selection(IDC_KIND));
    EXPECT_EQ("Full Service", d.Text(IDC_KIND));
    d.TypeLetter(IDC_KIND, 'd', 12'000).TypeLetter(IDC_KIND, 'a', 12'100);
    EXPECT_EQ(1, d.Selection(IDC_KIND));
    // Only the entry beginning "d" again: nothing changes, nothing is told.
    d.TypeLetter(IDC_KIND, 'd', 14'000);
    d.TypeLetter(IDC_KIND, 'x', 16'000);
    EXPECT_EQ(1, d.Selection(IDC_KIND));
    EXPECT_THAT(dlg.log, ElementsAre("init", "selchange kind", "selchange kind"));
}

// The letters are the focused list's: another list, or the same one given
// the focus again, begins afresh.
TEST_F(TypeAheadDialog, LettersBeginAfreshWhenTheFocusMoves)
{
    auto d = ui.Open(dlg);
    d.Focus(IDC_PRODUCT);
    d.TypeLetter(IDC_PRODUCT, 'l', 0);
    EXPECT_EQ("Large Print", d.Text(IDC_PRODUCT));
    d.Focus(IDC_KIND).Focus(IDC_PRODUCT);
    // "lm" would find nothing; "m" alone finds Mini Wallet.
    d.TypeLetter(IDC_PRODUCT, 'm', 100);
    EXPECT_EQ("Mini Wallet", d.Text(IDC_PRODUCT));
    d.TypeLetter(IDC_PRODUCT, 'l', 2000);
    EXPECT_EQ("Large Wallet", d.Text(IDC_PRODUCT));
}

// A key reaches only the list that has the focus, and one the user can use.
TEST_F(TypeAheadDialog, ALetterNeedsTheFocusOnAUsableList)
{
    auto d = ui.Open(dlg);
    EXPECT_FALSE(dlg.UserTypeLetter(IDC_KIND, 'f', 0)) << "the focus is on the name";
    d.Focus(IDC_NAME);
    EXPECT_FALSE(dlg.UserTypeLetter(IDC_NAME, 'f', 0)) << "an edit is no list";
    d.Focus(IDC_KIND);
    dlg.GetDlgItem(IDC_KIND)->EnableWindow(FALSE);
    EXPECT_FALSE(dlg.UserTypeLetter(IDC_KIND, 'f', 0));
    EXPECT_EQ(-1, d.Selection(IDC_KIND));
}

} // namespace
