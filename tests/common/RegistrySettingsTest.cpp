/*
 * Tests RegistrySettings, a single instance that reads and writes integers, texts, flags and
 * window placements through the settings store of the current CWinApp. The fixture gives the
 * application an in-memory store and keeps a raw pointer to it, so tests can check what was
 * written. A window placement is kept as ten integers in section WndPos, each named by the
 * caller's prefix followed by a fixed suffix. The last test shows that the instance follows
 * whichever application exists, and that with none it returns defaults and refuses writes.
 */
#include "common/RegistrySettings.h"

#include "platform/framework/Afx.h"
#include "platform/headless/HeadlessUi.h"

#include <gtest/gtest.h>

namespace {

class RegistrySettingsTest : public testing::Test
{
protected:
    // The raw pointer is taken before ownership moves to the application; it stays valid because
    // app, which owns the store, lives as long as the fixture.
    RegistrySettingsTest()
    {
        app.SetRegistryKey("MarlowKettering");
        auto memory = std::make_unique<MemorySettingsStore>();
        store = memory.get();
        app.SetSettingsStore(std::move(memory));
    }
    CWinApp app{"Quillmark"};
    MemorySettingsStore* store;
    RegistrySettings& settings = RegistrySettings::Instance();
};

TEST_F(RegistrySettingsTest, IntegersAndTextsWithTheCallersDefaults)
{
    // Nothing is stored yet, so the caller's default 2 comes back; after SetInt the stored 0 wins,
    // but only in its own section.
    EXPECT_EQ(2, settings.GetInt("ServiceType", 2, "Settings"));
    EXPECT_TRUE(settings.SetInt("ServiceType", 0, "Settings"));
    EXPECT_EQ(0, settings.GetInt("ServiceType", 2, "Settings"));
    EXPECT_EQ(2, settings.GetInt("ServiceType", 2, "Other"));
    settings.SetInt("MountType", -1, "Settings");
    EXPECT_EQ(-1, settings.GetInt("MountType", 1, "Settings"));

    std::string text = "old";
    // GetString writes into text, replacing its old value with the default when the name is
    // absent.
    settings.GetString("PackTemplate", text, "default text", "Settings");
    EXPECT_EQ("default text", text);
    EXPECT_TRUE(settings.SetString("PackTemplate", "/home/u/\xA3.csv", "Settings"));
    settings.GetString("PackTemplate", text, "", "Settings");
    EXPECT_EQ("/home/u/\xA3.csv", text);
    // Reading stores nothing.
    int value = 0;
    // ReadInt on the raw store reports false for a name never written.
    EXPECT_FALSE(store->ReadInt("Settings", "Updater", value));
}

TEST_F(RegistrySettingsTest, FlagsAreIntegersThatAreNotZero)
{
    // GetBool gives its default while nothing is stored; any nonzero integer, such as 20, reads as
    // true and 0 as false.
    EXPECT_TRUE(settings.GetBool("VATInclusive", true, "Settings"));
    EXPECT_FALSE(settings.GetBool("VATInclusive", false, "Settings"));
    settings.SetInt("VATInclusive", 20, "Settings");
    EXPECT_TRUE(settings.GetBool("VATInclusive", false, "Settings"));
    settings.SetInt("VATInclusive", 0, "Settings");
    EXPECT_FALSE(settings.GetBool("VATInclusive", true, "Settings"));
}

// Both dialogs share one template; first is opened for every test through the session a, second
// only where a test opens it.
class PlacementTest : public RegistrySettingsTest
{
protected:
    HeadlessUi ui;
    const DialogTemplate tmpl{300, "Window", {10, 20, 200, 100}, WS_CAPTION, "MS Sans Serif", 8, {}};
    CDialog first{tmpl};
    CDialog second{tmpl};
    DialogSession a = ui.Open(first);
};

// Fills the ten fields with base to base + 9 in the order they are saved, so a stored value can be
// checked by its index; a negative base wraps flags and showCmd to large UINTs, which are stored
// and read back as the same negative ints.
WINDOWPLACEMENT Sample(int base)
{
    WINDOWPLACEMENT p;
    p.flags = static_cast<UINT>(base);
    p.showCmd = static_cast<UINT>(base + 1);
    p.ptMinPosition = {base + 2, base + 3};
    p.ptMaxPosition = {base + 4, base + 5};
    p.rcNormalPosition = {base + 6, base + 7, base + 8, base + 9};
    return p;
}

void ExpectSame(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b)
{
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.showCmd, b.showCmd);
    EXPECT_EQ(a.ptMinPosition.x, b.ptMinPosition.x);
    EXPECT_EQ(a.ptMinPosition.y, b.ptMinPosition.y);
    EXPECT_EQ(a.ptMaxPosition.x, b.ptMaxPosition.x);
    EXPECT_EQ(a.ptMaxPosition.y, b.ptMaxPosition.y);
    EXPECT_EQ(a.rcNormalPosition.left, b.rcNormalPosition.left);
    EXPECT_EQ(a.rcNormalPosition.top, b.rcNormalPosition.top);
    EXPECT_EQ(a.rcNormalPosition.right, b.rcNormalPosition.right);
    EXPECT_EQ(a.rcNormalPosition.bottom, b.rcNormalPosition.bottom);
}

TEST_F(PlacementTest, SaveThenLoadGivesBackAllTenFieldsUnderTheirNames)
{
    const WINDOWPLACEMENT saved = Sample(-5);
    first.SetWindowPlacement(&saved);
    settings.SaveWindowPlacement(first, "Main");
    // The prefix Main followed by a suffix, in the order Sample fills the fields.
    const char* names[] = {"MainWpFlags", "MainWpShow", "MainWpMinx", "MainWpMiny", "MainWpMaxx",
                           "MainWpMaxy",  "MainWpNorL", "MainWpNorT", "MainWpNorR", "MainWpNorB"};
    for (int i = 0; i < 10; ++i) {
        int value = 1000;
        EXPECT_TRUE(store->ReadInt("WndPos", names[i], value)) << names[i];
        EXPECT_EQ(-5 + i, value) << names[i];
    }
    // Loading over Sample(100) shows that each of the ten fields is overwritten.
    WINDOWPLACEMENT loaded = Sample(100);
    settings.LoadWindowPlacement(loaded, "Main");
    ExpectSame(saved, loaded);
}

TEST_F(PlacementTest, PrefixesKeepPlacementsApartAndMissingEntriesLeaveFields)
{
    const WINDOWPLACEMENT p1 = Sample(1), p2 = Sample(50);
    first.SetWindowPlacement(&p1);
    // An empty prefix and Editor are saved side by side, and each loads back its own placement.
    settings.SaveWindowPlacement(first, "");
    first.SetWindowPlacement(&p2);
    settings.SaveWindowPlacement(first, "Editor");
    WINDOWPLACEMENT l1 = Sample(0), l2 = Sample(0);
    settings.LoadWindowPlacement(l1, "");
    settings.LoadWindowPlacement(l2, "Editor");
    ExpectSame(p1, l1);
    ExpectSame(p2, l2);
    WINDOWPLACEMENT untouched = Sample(7);
    // No entries under Never, so every field keeps its Sample(7) value.
    settings.LoadWindowPlacement(untouched, "Never");
    ExpectSame(Sample(7), untouched);
}

TEST_F(PlacementTest, RestoreGivesTheWindowItsStoredPlacementOrItsOwn)
{
    auto b = ui.Open(second);
    WINDOWPLACEMENT own;
    second.GetWindowPlacement(&own);
    // With nothing stored the window keeps its own placement and the call still reports true.
    EXPECT_TRUE(settings.RestoreWindowPlacement(second, "Nothing"));
    WINDOWPLACEMENT after;
    second.GetWindowPlacement(&after);
    ExpectSame(own, after);

    const WINDOWPLACEMENT stored = Sample(30);
    first.SetWindowPlacement(&stored);
    // Entries are found by prefix, not by window: saved from first, applied to second.
    settings.SaveWindowPlacement(first, "Main");
    EXPECT_TRUE(settings.RestoreWindowPlacement(second, "Main"));
    second.GetWindowPlacement(&after);
    ExpectSame(stored, after);
}

TEST(RegistrySettingsAppTest, FollowsANewApplicationWhenTheFirstHasGone)
{
    {
        // This application and its store end with the block.
        CWinApp app("First");
        app.SetSettingsStore(std::make_unique<MemorySettingsStore>());
        RegistrySettings::Instance().SetInt("Version", 1, "Settings");
    }
    // With no application the instance returns the caller's default and refuses to write.
    EXPECT_EQ(9, RegistrySettings::Instance().GetInt("Version", 9, "Settings")); // no application: defaults
    EXPECT_FALSE(RegistrySettings::Instance().SetInt("Version", 1, "Settings"));
    CWinApp second("Second");
    second.SetSettingsStore(std::make_unique<MemorySettingsStore>());
    // The new application's store is empty, so the old value 1 is not found.
    EXPECT_EQ(9, RegistrySettings::Instance().GetInt("Version", 9, "Settings"));
    EXPECT_TRUE(RegistrySettings::Instance().SetInt("Version", 2, "Settings"));
    // The write lands in the application's own profile, read here directly.
    EXPECT_EQ(2u, second.GetProfileInt("Settings", "Version", 0));
}

} // namespace
