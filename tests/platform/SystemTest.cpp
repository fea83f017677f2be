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
