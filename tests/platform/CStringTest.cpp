/*
 * Checks CString. Positions past either end clamp, so Left, Mid and Find give empty text, the
 * whole text or -1 and never fail. Case changes and CompareNoCase touch only ASCII letters.
 */
#include "platform/framework/CString.h"

#include <gtest/gtest.h>

TEST(CString, SlicesClampToTheText)
{
    const CString s("Pack Template");
    EXPECT_EQ(s.Left(4), "Pack");
    EXPECT_EQ(s.Right(8), "Template");
    EXPECT_EQ(s.Mid(5), "Template");
    EXPECT_EQ(s.Mid(5, 3), "Tem");
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Mid(40, 2), "");
    EXPECT_EQ(s.Find('T'), 5);
    EXPECT_EQ(s.Find("late"), 9);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
}

TEST(CString, CaseChangesOnlyAsciiLetters)
{
    CString s("caf\xE9 \xA3"
              "5");
    s.MakeUpper();
    EXPECT_EQ(s, "CAF\xE9 \xA3"
                 "5");
    EXPECT_EQ(CString("ABC\xE9").CompareNoCase("abc\xE9"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("\xA3").CompareNoCase("z"), 0); // bytes compare unsigned
}

TEST(CString, FormatAndEdit)
{
    CString s;
    s.Format("%u-%s-%.2f", 42u, "x", 1.5);
    EXPECT_EQ(s, "42-x-1.50");
    s.Replace("-", "+");
    EXPECT_EQ(s, "42+x+1.50");
    s.Insert(0, '#');
    // "#42+x+1.50" loses the three characters "42+" from position 1.
    s.Delete(1, 3);
    EXPECT_EQ(s, "#x+1.50");
    CString t("  a b \t");
    t.Trim();
    EXPECT_EQ(t, "a b");
}
