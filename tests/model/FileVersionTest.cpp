/*
 * Pins how the file-version gates compare the global theFileVersion with a threshold: above and
 * below are both strict and never both true, between leaves out both of its ends, and a file of
 * exactly ProgramVersion is not above it. The fixture saves theFileVersion in SetUp and puts it
 * back in TearDown, since every case writes to it.
 */
#include "model/FileVersion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/NumberConversion.h"

namespace {

class FileVersionTest : public ::testing::Test
{
protected:
    void SetUp() override { saved_ = theFileVersion; }
    void TearDown() override { theFileVersion = saved_; }

private:
    double saved_ = 0.0;
};

TEST_F(FileVersionTest, GatesAreStrict)
{
    const struct
    {
        const char* fileVersion;
        double threshold;
        bool above;
    } cases[] = {
        {"2.0463", 2.0463, false}, {"2.0464", 2.0463, true}, {"2.453", 2.453, false}, {"2.4531", 2.453, true},
        {"0", 0.0, false},         {"2.45", 2.4501, false},  {"2.4501", 2.45, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StringToDouble(c.fileVersion, theFileVersion));
        EXPECT_EQ(FileVersionAbove(c.threshold), c.above) << c.fileVersion << " above " << c.threshold;
        EXPECT_FALSE(FileVersionAbove(c.threshold) && FileVersionBelow(c.threshold));
    }
    theFileVersion = 2.44;
    // 2.44 is below 2.4401 but not below itself.
    EXPECT_TRUE(FileVersionBelow(2.4401));
    EXPECT_FALSE(FileVersionBelow(2.44));
    EXPECT_TRUE(FileVersionBetween(2.4, 2.45));
    EXPECT_FALSE(FileVersionBetween(2.44, 2.45));
    EXPECT_FALSE(FileVersionBetween(2.4, 2.44));
}

TEST_F(FileVersionTest, AFileOfThisVersionPassesEveryGate)
{
    ASSERT_TRUE(StringToDouble("2.453", theFileVersion));
    EXPECT_EQ(theFileVersion, ProgramVersion);
    EXPECT_FALSE(theFileVersion > ProgramVersion);
    ASSERT_TRUE(StringToDouble("2.4531", theFileVersion));
    EXPECT_TRUE(theFileVersion > ProgramVersion);
}

TEST(ProgramVersion, TextAndSettingValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", ProgramVersion);
    EXPECT_EQ(std::string(text), "2.453");
    const double scaled = ProgramVersion * 100000;
    // 2.453 has no exact double, so scaling it by 100000 lands just under 245300, and truncating
    // to int gives 245299, not 245300.
    EXPECT_EQ(scaled, 245299.99999999997);
    EXPECT_EQ(static_cast<int>(scaled), 245299);
}

} // namespace
