/*
 * Tests how the current last-error code becomes text, in a standard-string form and a
 * framework-string form. Also tests ShowLastError, which frames that text with optional prefix and
 * suffix lines in an exclamation message box. SystemTexts replaces the message source with a map
 * lookup and puts the previous source back when it goes out of scope. The real system texts are
 * therefore used only where no SystemTexts is alive.
 */
#include "common/SystemErrorMessages.h"

#include "platform/headless/HeadlessUi.h"
#include "platform/system/LastError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

namespace {

// Stands in for the system's message table.
class SystemTexts
{
public:
    // The lambda holds its own copy of the map, so it stays valid for as long as the source is
    // kept. A code that is not in the map reports failure, which comes out as "Reason not known".
    explicit SystemTexts(std::map<std::uint32_t, std::string> texts)
        : previous_(SetSystemMessageSource([texts](std::uint32_t code, std::string& text) {
              auto it = texts.find(code);
              if (it == texts.end())
                  return false;
              text = it->second;
              return true;
          }))
    {}
    // Restoring the saved source keeps later tests, such as the one on real system texts, from
    // seeing this map.
    ~SystemTexts() { SetSystemMessageSource(std::move(previous_)); }

private:
    SystemMessageSource previous_;
};

TEST(LastErrorTextTest, TheSystemsLineEndIsCutOff)
{
    struct Case
    {
        std::uint32_t code;
        const char* standard;
        const char* framework; // keeps the final line feed
    };
    SystemTexts texts({{1, "Access is denied.\r\n"},
                       {2, "X"},
                       {3, "Ends in a line feed\n"},
                       {4, "\r\n"},
                       {5, "Two\r\nlines\r\n"},
                       {6, "CR inside\rx"}});
    // The standard form cuts the text at its last carriage return, so case 5 keeps its inner line
    // break and case 6 loses its "x". The framework form deletes only that last carriage return
    // and keeps everything after it. Codes 7 and 0 have no text and give "Reason not known".
    for (const Case& c :
         {Case{1, "Access is denied.", "Access is denied.\n"}, Case{2, "X", "X"},
          Case{3, "Ends in a line feed\n", "Ends in a line feed\n"}, Case{4, "", "\n"},
          Case{5, "Two\r\nlines", "Two\r\nlines\n"}, Case{6, "CR inside", "CR insidex"},
          Case{7, "Reason not known", "Reason not known"}, Case{0, "Reason not known", "Reason not known"}}) {
        SetLastError(c.code);
        // Both outputs start as "old" to show that the call replaces the contents rather than
        // appending to them.
        std::string standard = "old";
        CString framework = "old";
        GetLastErrorText(standard);
        GetLastErrorText(framework);
        EXPECT_EQ(c.standard, standard) << c.code;
        EXPECT_EQ(c.framework, framework) << c.code;
        EXPECT_EQ(c.code, GetLastError()); // the code is not changed
    }
}

TEST(LastErrorTextTest, TheRealSystemTexts)
{
    SetLastError(ENOENT);
    std::string text;
    GetLastErrorText(text);
    EXPECT_EQ("No such file or directory", text);
    SetLastError(0);
    GetLastErrorText(text);
    EXPECT_EQ("Reason not known", text);
}

TEST(ShowLastErrorTest, FramesTheTextWithPrefixAndSuffixLines)
{
    HeadlessUi ui;
    SystemTexts texts({{13, "Permission denied\r\n"}});
    SetLastError(13);
    ui.ExpectMessage("Could not open packs template file: /tmp/a.csv\nPermission denied");
    // An empty suffix adds no line, so the box holds just the prefix, a line feed and the text
    // with its line end cut.
    ShowLastError("Could not open packs template file: /tmp/a.csv", "");
    ui.ExpectMessage("Permission denied\nTry again");
    ShowLastError(std::string(), std::string("Try again"));
    ui.ExpectMessage("Permission denied");
    ShowLastError("", "");
    // The framework-string form keeps the line feed: an empty line before the suffix.
    ui.ExpectMessage("P\nPermission denied\n\nS");
    ShowLastError(CString("P"), CString("S"));
    SetLastError(0);
    ui.ExpectMessage("P\nReason not known\nS");
    ShowLastError("P", "S");
    ASSERT_EQ(5u, ui.Messages().size());
    // Only the first box's type is checked: an OK button with the exclamation icon.
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), ui.Messages()[0].type);
}

} // namespace
