// Code page, last error, program folder and process start.
#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"
#include "platform/system/ProcessStart.h"
#include "platform/system/ProgramFolder.h"

#include "TempFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(CodePageTest, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    bool exact = false;
    EXPECT_EQ(all, Utf8ToWindows1252(Windows1252ToUtf8(all), &exact));
    EXPECT_TRUE(exact);
    EXPECT_EQ("\xC2\xA3"
              "1.00",
              Windows1252ToUtf8("\xA3"
                                "1.00"));
    EXPECT_EQ("\xE2\x82\xAC", Windows1252ToUtf8("\x80"));
    EXPECT_EQ("\xE2\x80\x9C"
              "x"
              "\xE2\x80\x9D",
              Windows1252ToUtf8("\x93x\x94"));
}

TEST(CodePageTest, WhatWindows1252CannotHoldBecomesAQuestionMark)
{
    struct Case
    {
        const char* utf8;
        const char* program;
    };
    for (const Case& c : {Case{"caf\xC3\xA9", "caf\xE9"},
                          Case{"\xE2\x82\xAC"
                               "5",
                               "\x80"
                               "5"},
                          Case{"\xD0\x96", "?"}, Case{"\xF0\x9F\x98\x80!", "?!"},
                          Case{"\xFF"
                               "a",
                               "?a"},
                          Case{"\xC0\xAF", "??"}, Case{"\xE2\x82", "??"}, Case{"\xED\xA0\x80", "???"}}) {
        bool exact = true;
        EXPECT_EQ(c.program, Utf8ToWindows1252(c.utf8, &exact)) << c.utf8;
        EXPECT_EQ(std::string(c.program).find('?') == std::string::npos, exact) << c.utf8;
    }
}

// How a file that a tool wrote back is read: the byte-order mark, or valid
// UTF-8 with at least one multi-byte sequence, is UTF-8; anything else is
// Windows-1252.
TEST(CodePageTest, TheEncodingOfAFileAsToolsWriteIt)
{
    struct Case
    {
        std::string bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"", TextEncoding::Windows1252},
        {"plain ASCII,1,2\r\n", TextEncoding::Windows1252},
        {"\xEF\xBB\xBF", TextEncoding::Utf8},
        {"\xEF\xBB\xBFplain ASCII", TextEncoding::Utf8},
        {"\xEF\xBB\xBF\xA3 not UTF-8 after the mark", TextEncoding::Utf8},
        {"\xC2\xA3"
         "10 caf\xC3\xA9",
         TextEncoding::Utf8},
        {"\xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"\xA3"
         "10",
         TextEncoding::Windows1252},
        {"caf\xE9", TextEncoding::Windows1252},
        {"caf\xC3\xA9 and \xE9", TextEncoding::Windows1252},
        {"\xC0\xAF", TextEncoding::Windows1252},     // overlong
        {"\xED\xA0\x80", TextEncoding::Windows1252}, // a surrogate
        {"cut \xE2\x82", TextEncoding::Windows1252},
        {"\xBB\xBF", TextEncoding::Windows1252},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding) << c.bytes;
}

TEST(CodePageTest, ExactConversionStopsAtWhatWindows1252CannotHold)
{
    std::string out;
    EXPECT_TRUE(Utf8ToWindows1252Exactly("\xC2\xA3"
                                         "10 caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D",
                                         out));
    EXPECT_EQ(out, "\xA3"
                   "10 caf\xE9 \x80\x93x\x94");

    struct Case
    {
        std::string utf8;
        std::size_t offset;
        bool notUtf8;
        std::uint32_t codePoint;
        std::string before;
    };
    const Case cases[] = {
        {"ok \xEF\xBF\xBD", 3, false, 0xFFFD, "ok "},   // the replacement character
        {"a\xC2\x85", 1, false, 0x85, "a"},             // a C1 control
        {"\xC2\x81", 0, false, 0x81, ""},               // one Windows-1252 leaves undefined
        {"x\xF0\x9F\x98\x80y", 1, false, 0x1F600, "x"}, // an emoji
        {"\xD0\x96", 0, false, 0x416, ""},              // Cyrillic
        {"caf\xE9", 3, true, 0, "caf"},                 // Windows-1252, not UTF-8
        {"\xC3\xA9\xC0\xAF", 2, true, 0, "\xE9"},       // overlong
        {"\xE2\x82", 0, true, 0, ""},                   // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        Utf8Fault fault;
        std::string text = "(before)";
        EXPECT_FALSE(Utf8ToWindows1252Exactly(c.utf8, text, &fault));
        EXPECT_EQ(text, c.before);
        EXPECT_EQ(fault.offset, c.offset);
        EXPECT_EQ(fault.notUtf8, c.notUtf8);
        EXPECT_EQ(fault.codePoint, c.codePoint);
    }
}

TEST(CodePageTest, AFilesTextMarksWhatDidNotConvert)
{
    struct Case
    {
        std::string bytes;
        TextEncoding encoding;
        bool exact;
        std::string text;
    };
    const std::string mark(1, NotConvertedMark);
    const Case cases[] = {
        // Windows-1252 as it stands, the mark's byte included.
        {"\xA3"
         "10 caf\xE9 \x81",
         TextEncoding::Windows1252, true,
         "\xA3"
         "10 caf\xE9 \x81"},
        {"\xEF\xBB\xBF"
         "ASCII",
         TextEncoding::Utf8, true, "ASCII"},
        {"\xEF\xBB\xBF\xC2\xA3"
         "10",
         TextEncoding::Utf8, true,
         "\xA3"
         "10"},
        {"\xC2\xA3"
         "10 caf\xC3\xA9",
         TextEncoding::Utf8, true,
         "\xA3"
         "10 caf\xE9"},
        {"\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD \xC2\x85", TextEncoding::Utf8, false,
         "\xE9 " + mark + " " + mark + " " + mark},
        // After the mark, bytes that are not UTF-8: one mark each.
        {"\xEF\xBB\xBF"
         "caf\xE9\xE9!",
         TextEncoding::Utf8, false, "caf" + mark + mark + "!"},
        // A second mark is a character Windows-1252 lacks.
        {"\xEF\xBB\xBF\xEF\xBB\xBF", TextEncoding::Utf8, false, mark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const FileText file = ReadFileText(c.bytes);
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(file.exact, c.exact);
        EXPECT_EQ(file.text, c.text);
        EXPECT_EQ(file.HoldsNotConverted(file.text), !c.exact);
    }
}

// Read from a stream: the rest of it, and a failing input ends the text
// there with the stream bad.
TEST(CodePageTest, AFilesTextFromAStream)
{
    std::istringstream in("\xEF\xBB\xBF\xC2\xA3"
                          "1");
    const FileText file = ReadFileText(in);
    EXPECT_EQ(file.text, "\xA3"
                         "1");
    EXPECT_FALSE(in.bad());

    // The size a caller expects only decides the memory: the text is the
    // rest of the stream, whether it is shorter, longer or as expected.
    const std::string longer(40000, 'x');
    for (const std::uint64_t expected : {0u, 1u, 39999u, 40000u, 40001u, 100000u}) {
        SCOPED_TRACE(expected);
        std::istringstream rest(longer);
        EXPECT_EQ(ReadFileText(rest, expected).text, longer);
    }

    struct FailingBuf : std::streambuf
    {
        int_type underflow() override { throw std::runtime_error("read failed"); }
    } failing;
    std::istream broken(&failing);
    EXPECT_EQ(ReadFileText(broken).text, "");
    EXPECT_TRUE(broken.bad());
    // None of the memory made ready for the expected bytes shows as text.
    std::istream brokenExpected(&failing);
    EXPECT_EQ(ReadFileText(brokenExpected, 100).text, "");
    EXPECT_TRUE(brokenExpected.bad());
}

// A path for the title bar keeps every character it has in UTF-8, also those
// that Windows-1252 lacks; only bytes that are no UTF-8 become "?".
TEST(CodePageTest, APathForTheTitleBarKeepsItsOwnCharacters)
{
    struct Case
    {
        const char* path;
        const char* shown;
    };
    for (const Case& c :
         {Case{"/home/ann/Cena-\xC5\x82.csv", "/home/ann/Cena-\xC5\x82.csv"},
          Case{"\xD0\x96\xF0\x9F\x98\x80.csv", "\xD0\x96\xF0\x9F\x98\x80.csv"}, Case{"Cena-\xB3.csv", "Cena-?.csv"},
          Case{"\xC0\xAF\xE2\x82", "????"}, Case{"\xED\xA0\x80", "???"}, Case{"", ""}})
        EXPECT_EQ(c.shown, PathAsUtf8(c.path)) << c.path;
}

TEST(LastErrorTest, SystemTextsEndInALineEndAndUnknownCodesHaveNone)
{
    SetLastError(ENOENT);
    EXPECT_EQ(static_cast<std::uint32_t>(ENOENT), GetLastError());
    std::string text = "unchanged";
    ASSERT_TRUE(FormatSystemMessage(ENOENT, text));
    EXPECT_EQ("No such file or directory\r\n", text);
    text = "unchanged";
    EXPECT_FALSE(FormatSystemMessage(0, text));
    EXPECT_FALSE(FormatSystemMessage(99999, text));
    EXPECT_EQ("unchanged", text);
}

TEST(LastErrorTest, CapturedFromAFailedCall)
{
    SetLastError(0);
    EXPECT_LT(::open("/nonexistent/qm/file", O_RDONLY), 0);
    CaptureLastError();
    EXPECT_EQ(static_cast<std::uint32_t>(ENOENT), GetLastError());
    // Per thread.
    std::uint32_t other = 1;
    std::thread([&] { other = GetLastError(); }).join();
    EXPECT_EQ(0u, other);
}

TEST(ProgramFolderTest, TheFolderOfTheProgramFileEndingInASlash)
{
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ('/', folder.front());
    EXPECT_EQ('/', folder.back());
    EXPECT_EQ("tests_platform", GetProgramName());
    struct stat st;
    EXPECT_EQ(0, ::stat((folder + "tests_platform").c_str(), &st));
    SetProgramFolderOverride("/opt/quillmark/");
    EXPECT_EQ("/opt/quillmark/", GetProgramFolder());
    SetProgramFolderOverride("");
    EXPECT_EQ(folder, GetProgramFolder());
}

using file_test::ReadFile;

// Zombie children of this process (state Z in /proc).
int Zombies()
{
    int count = 0;
    DIR* proc = ::opendir("/proc");
    while (dirent* e = ::readdir(proc)) {
        const std::string stat = ReadFile(std::string("/proc/") + e->d_name + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 4 > stat.size())
            continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (state == "Z" && parent == ::getpid())
            ++count;
    }
    ::closedir(proc);
    return count;
}

TEST(ProcessStartTest, StartsByPathWithArgumentsInTheFolderWithoutShellOrWait)
{
    TempFolder folder;
    const std::string out = folder / "out.txt";
    // A handshake through two pipes in the folder: the program goes on only
    // once the start has returned and the test lets it, and then says that
    // it is done. A start that waited for the program would never return.
    ASSERT_EQ(0, ::mkfifo((folder / "go").c_str(), 0600));
    ASSERT_EQ(0, ::mkfifo((folder / "done").c_str(), 0600));
    // The arguments reach the program as they are: no shell splits or expands them.
    ASSERT_TRUE(StartProgram(
        {"/bin/sh",
         {"-c", "read go < go; pwd > out.txt; printf '%s' \"$0\" >> out.txt; echo > done", "-quiet $HOME; echo hi"},
         folder.Path()}));
    EXPECT_TRUE(ReadFile(out).empty()); // still waiting for the test
    std::ofstream(folder / "go") << "go\n";
    std::string done;
    std::getline(std::ifstream(folder / "done"), done);
    EXPECT_EQ(folder.Path() + "\n-quiet $HOME; echo hi", ReadFile(out));
    EXPECT_EQ(0, Zombies());
}

TEST(ProcessStartTest, FailuresAreReportedWithTheLastError)
{
    TempFolder folder;
    SetLastError(0);
    EXPECT_FALSE(StartProgram({"Updater.exe", {"-quiet"}, folder.Path()})); // not an absolute path
    EXPECT_EQ(static_cast<std::uint32_t>(ENOENT), GetLastError());
    EXPECT_FALSE(StartProgram({folder / "Updater.exe", {"-quiet"}, folder.Path()}));
    EXPECT_EQ(static_cast<std::uint32_t>(ENOENT), GetLastError());
    EXPECT_FALSE(StartProgram({"/bin/true", {}, folder / "missing"}));
    EXPECT_EQ(static_cast<std::uint32_t>(ENOENT), GetLastError());
    EXPECT_EQ(0, Zombies());
}

TEST(ProcessStartTest, AStarterCanStandInForTests)
{
    std::vector<ProgramStart> seen;
    ProgramStarter previous = SetProgramStarter([&](const ProgramStart& s) {
        seen.push_back(s);
        return false;
    });
    EXPECT_FALSE(StartProgram({"/opt/q/Updater.exe", {"-quiet"}, "/opt/q/"}));
    SetProgramStarter(std::move(previous));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("/opt/q/Updater.exe", seen[0].path);
    EXPECT_EQ(std::vector<std::string>{"-quiet"}, seen[0].arguments);
}

} // namespace
