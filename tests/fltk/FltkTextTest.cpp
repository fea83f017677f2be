#include "platform/fltk/FltkText.h"

#include <gtest/gtest.h>

TEST(FltkText, LabelsShowPoundSignsAndAtSignsAndKeepMnemonics)
{
    EXPECT_EQ("\xC2\xA3"
              "12.50",
              LabelText("\xA3"
                        "12.50"));
    EXPECT_EQ("mail@@lab", LabelText("mail@lab"));
    EXPECT_EQ("&Open && close", LabelText("&Open && close"));
}

TEST(FltkText, EntriesShowAmpersandsAsThemselves)
{
    EXPECT_EQ("Portrait && frame \xC2\xA3", EntryText("Portrait & frame \xA3"));
    EXPECT_EQ("@@home", EntryText("@home"));
}

TEST(FltkText, MenuCommandsDropTheirShortcutText)
{
    EXPECT_EQ("&Close", MenuCommandText("&Close\tAlt+F4"));
    EXPECT_EQ("&About Quillmark...", MenuCommandText("&About Quillmark..."));
}

TEST(FltkText, EditTextRoundTrips)
{
    struct Case
    {
        const char* program;
        bool multiLine;
        const char* shown;
    };
    const Case cases[] = {
        {"\xA3"
         "5 \x80"
         "3",
         false,
         "\xC2\xA3"
         "5 \xE2\x82\xAC"
         "3"},
        {"Software Version 2.453\r\nNext", true, "Software Version 2.453\nNext"},
        {"one\r\n\r\ntwo\r\n", true, "one\n\ntwo\n"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, EditDisplayText(c.program, c.multiLine)) << c.program;
        EXPECT_EQ(c.program, EditProgramText(c.shown, c.multiLine)) << c.program;
    }
}

TEST(FltkText, TypedCharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ("Caf\xE9 ?", EditProgramText("Caf\xC3\xA9 \xC5\x82", false));
    // A typed line end in a multi-line edit is CR LF in the program; one that
    // already is stays one.
    EXPECT_EQ("a\r\nb", EditProgramText("a\nb", true));
    EXPECT_EQ("a\r\nb", EditProgramText("a\r\nb", true));
}

TEST(FltkText, DialogUnitsScaleWithTheFont)
{
    // The original's 8-point font: 6 by 13 pixels a character.
    const DialogScale original;
    EXPECT_EQ(75, original.X(50));
    EXPECT_EQ(23, original.Y(14));
    EXPECT_EQ(995, original.X(663));
    EXPECT_EQ(697, original.Y(429));
    EXPECT_EQ(145, original.ListPixels(145));

    DialogScale larger;
    larger.charWidth = 6.9;
    larger.charHeight = 14;
    EXPECT_EQ(86, larger.X(50));
    EXPECT_EQ(25, larger.Y(14));
    EXPECT_EQ(167, larger.ListPixels(145));
}

TEST(FltkText, LongLinesWrapAtBlanksOrAnywhereInAWordTooLongForALine)
{
    struct Case
    {
        const char* text;
        int width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"Could not open /a/b/c", 10, "Could not\nopen\n/a/b/c"},
        // A path has no blanks: it breaks where the line is full.
        {"/abcdefghijkl", 5, "/abcd\nefghi\njkl"},
        {"file: /aaaaaaaaaaaa", 8, "file:\n/aaaaaaa\naaaaa"},
        // The text's own line ends stay; the blanks at a break go.
        {"one\ntwo three", 5, "one\ntwo\nthree"},
        {"aaaa  bbbb", 4, "aaaa\nbbbb"},
        {"  ab\n", 10, "  ab\n"},
        {"short", 10, "short"},
        {"", 10, ""},
        // A character wider than the line has a line of its own.
        {"abc", 0, "a\nb\nc"},
    };
    const auto length = [](const std::string& line) { return static_cast<int>(line.size()); };
    for (const Case& c : cases)
        EXPECT_EQ(c.wrapped, WrapText(c.text, c.width, length)) << c.text;
    // Widths as measured: a wide letter takes more room.
    const auto wideW = [](const std::string& line) {
        int w = 0;
        for (char ch : line)
            w += ch == 'W' ? 3 : 1;
        return w;
    };
    EXPECT_EQ("WW\naW", WrapText("WWaW", 6, wideW));
}
