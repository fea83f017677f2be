/*
 * Checks how ProgramSettings reads, writes and range-checks the stored settings. Each SettingsTest
 * gives a CWinApp an in-memory store, so the static ProgramSettings calls land there, and the
 * fixture reads that store directly to see exactly what was written. SettingsFileTest instead
 * points the config home at a temporary folder, so two app objects in turn write and then read a
 * real settings file.
 */
#include "app/ProgramSettings.h"

#include "platform/TempFolder.h"
#include "platform/framework/WinApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class SettingsTest : public testing::Test
{
protected:
    // The store is handed to app, which owns it; store keeps only a plain pointer, valid for as
    // long as app lives, which is the whole test.
    SettingsTest()
    {
        app.SetRegistryKey("MarlowKettering");
        auto memory = std::make_unique<MemorySettingsStore>();
        store = memory.get();
        app.SetSettingsStore(std::move(memory));
    }
    int Stored(const char* entry)
    {
        int value = 0;
        // A missing entry fails the test, and 0 is returned.
        EXPECT_TRUE(store->ReadInt("Settings", entry, value)) << entry;
        return value;
    }
    // Counts the entries of every section, so a read that quietly wrote a default shows up as one
    // entry too many.
    std::size_t EntryCount() const
    {
        std::size_t n = 0;
        for (const auto& s : store->Document().Sections())
            n += s.entries.size();
        return n;
    }
    CWinApp app{"Quillmark"};
    MemorySettingsStore* store;
};

TEST_F(SettingsTest, MissingSettingsReadAsTheirDefaultsAndStoreNothing)
{
    EXPECT_EQ(0, ProgramSettings::StoredVersion());
    EXPECT_EQ("", ProgramSettings::PackTemplate());
    EXPECT_EQ(ProgramSettings::MountTypeMissing, ProgramSettings::MountType());
    EXPECT_EQ(2, ProgramSettings::ServiceType());
    EXPECT_EQ(0.0, ProgramSettings::ClientDiscount());
    EXPECT_EQ(20, ProgramSettings::VatInclusive());
    EXPECT_EQ(1, ProgramSettings::Updater());
    // Seven reads of missing settings left the store empty.
    EXPECT_EQ(0u, EntryCount());
}

TEST_F(SettingsTest, TheVersionIsStoredTruncated)
{
    // 2.453 times 100000 is truncated to 245299, not rounded to 245300; start-up compares stored
    // versions against this same 245299.
    EXPECT_EQ(245299, ProgramSettings::VersionToStored(2.453)); // 245299.99999999997
    ProgramSettings::StoreVersion(2.453);
    EXPECT_EQ(245299, Stored("Version"));
    EXPECT_EQ(245299, ProgramSettings::StoredVersion());
    EXPECT_EQ(1u, EntryCount());
}

TEST_F(SettingsTest, AStoredMountTypeOfMinusOneCountsAsMissing)
{
    // -1 is written as it is but read back as missing.
    ProgramSettings::SetMountType(-1);
    EXPECT_EQ(ProgramSettings::MountTypeMissing, ProgramSettings::MountType());
    ProgramSettings::SetMountType(ProgramSettings::DefaultMountType);
    EXPECT_EQ(1, ProgramSettings::MountType());
    ProgramSettings::SetMountType(20);
    EXPECT_EQ(20, Stored("MountType"));
    // 0 is a real mount type and must not read as missing.
    ProgramSettings::SetMountType(0);
    EXPECT_EQ(0, ProgramSettings::MountType());
}

TEST_F(SettingsTest, TheDiscountIsKeptInHundredthsOfAPercent)
{
    store->WriteInt("Settings", "MKDiscount", 1250);
    EXPECT_EQ(12.5, ProgramSettings::ClientDiscount());
    struct Case
    {
        double percent;
        int stored;
    };
    // Percent times 100, truncated toward zero: 1.15 gives 114 and -1.15 gives -114, and values
    // beyond an int clamp to its limits.
    for (const Case& c : {Case{1.15, 114}, Case{12.5, 1250}, Case{33.33, 3333}, Case{0.0, 0}, Case{-2.5, -250},
                          Case{-1.15, -114}, Case{1e300, 2147483647}, Case{-1e300, -2147483647 - 1}}) {
        ProgramSettings::SetClientDiscount(c.percent);
        EXPECT_EQ(c.stored, Stored("MKDiscount")) << c.percent;
    }
    // 1.15 comes back after a restart as 1.14.
    ProgramSettings::SetClientDiscount(1.15);
    // The stored 114 is read back as 1.14 percent, not the 1.15 that was set.
    EXPECT_EQ(1.14, ProgramSettings::ClientDiscount());
}

// Values edited by hand that no setting can mean read as the default, as
// a missing value does; the entry itself is left as it is.
TEST_F(SettingsTest, ValuesOutOfTheirRangeReadAsTheDefault)
{
    struct Case
    {
        const char* entry;
        int stored;
        // One double holds the mount type, the service and the discount alike.
        double read; // what the setting's reader gives
    };
    // Mount types below -1 read as missing, while 0 and the int maximum pass unchanged; services
    // outside 0 to 2 read as 2; discounts beyond 10000 hundredths either way read as 0.
    const Case cases[] = {
        {"MountType", -5, ProgramSettings::MountTypeMissing},
        {"MountType", -2147483647 - 1, ProgramSettings::MountTypeMissing},
        {"MountType", 0, 0},
        {"MountType", 2147483647, 2147483647},
        {"ServiceType", -1, 2},
        {"ServiceType", 3, 2},
        {"ServiceType", 2147483647, 2},
        {"ServiceType", 0, 0},
        {"ServiceType", 1, 1},
        {"MKDiscount", 10001, 0},
        {"MKDiscount", -10001, 0},
        {"MKDiscount", 2147483647, 0},
        {"MKDiscount", -2147483647 - 1, 0},
        {"MKDiscount", 10000, 100},
        {"MKDiscount", -10000, -100},
        {"MKDiscount", -250, -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.stored));
        // Written straight into the store, past the setters and their checks.
        store->WriteInt("Settings", c.entry, c.stored);
        const std::string entry = c.entry;
        const double read = entry == "MountType"     ? ProgramSettings::MountType()
                            : entry == "ServiceType" ? ProgramSettings::ServiceType()
                                                     : ProgramSettings::ClientDiscount();
        EXPECT_EQ(c.read, read);
        // Reading the bad value does not rewrite its entry.
        EXPECT_EQ(c.stored, Stored(c.entry));
    }
}

TEST_F(SettingsTest, TextAndIntegerSettingsRoundTrip)
{
    // A byte outside ASCII must come back unchanged.
    ProgramSettings::SetPackTemplate("/home/user/Price \xA3 list.csv");
    EXPECT_EQ("/home/user/Price \xA3 list.csv", ProgramSettings::PackTemplate());
    ProgramSettings::SetServiceType(0);
    EXPECT_EQ(0, ProgramSettings::ServiceType());
    ProgramSettings::SetVatInclusive(1);
    EXPECT_EQ(1, ProgramSettings::VatInclusive());
    // Updater has no setter, so its entry is written straight into the store.
    store->WriteInt("Settings", "Updater", 0);
    EXPECT_EQ(0, ProgramSettings::Updater());
}

TEST_F(SettingsTest, TheUpdaterSwitchIsNeverWritten)
{
    ProgramSettings::StoreVersion(2.453);
    ProgramSettings::SetPackTemplate("x.csv");
    ProgramSettings::SetMountType(1);
    ProgramSettings::SetServiceType(1);
    ProgramSettings::SetClientDiscount(5);
    ProgramSettings::SetVatInclusive(0);
    // Reading Updater must not write its default.
    ProgramSettings::Updater();
    int value = 0;
    EXPECT_FALSE(store->ReadInt("Settings", "Updater", value));
    // Six setters, one entry each; the Updater read adds none.
    EXPECT_EQ(6u, EntryCount());
}

TEST(SettingsFileTest, SettingsSurviveARestartInTheUsersFile)
{
    TempFolder temp;
    const std::string folder = temp.Path();
    // The old value is copied into before, since a later setenv may invalidate the pointer getenv
    // gave.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string before = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    {
        CWinApp app("Quillmark");
        app.SetRegistryKey("MarlowKettering");
        ProgramSettings::SetClientDiscount(1.15);
        ProgramSettings::SetPackTemplate("/p/\xA3.csv");
    }
    {
        // A fresh app object can find the values only through the file the first one left.
        CWinApp app("Quillmark");
        app.SetRegistryKey("MarlowKettering");
        // Set as 1.15, stored as 114 hundredths, read as 1.14.
        EXPECT_EQ(1.14, ProgramSettings::ClientDiscount());
        EXPECT_EQ("/p/\xA3.csv", ProgramSettings::PackTemplate());
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/MarlowKettering/Quillmark.ini"));
    // Every check above is an EXPECT, so this restore always runs.
    if (old)
        ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
