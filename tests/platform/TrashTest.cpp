// The user's trash takes every name the file system allows, and keeps the
// whole original path in its record.
#include "platform/system/FileSystem.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copies the whole file into a string through its stream buffer, with no line-end translation.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A trash of the test's own ($XDG_DATA_HOME/Trash).
class Trash : public testing::Test
{
protected:
    // Points XDG_DATA_HOME into the test's temporary folder so MoveToTrash fills a trash under
    // Root()/data; the old value, or its absence, is kept for TearDown.
    void SetUp() override
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        if (data)
            saved_ = data;
        hadData_ = data != nullptr;
        ::setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    }
    // Restores the variable as SetUp found it, unsetting it if it was not set, so later tests see
    // the real environment.
    void TearDown() override
    {
        if (hadData_)
            ::setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    fs::path Root() const { return folder.Path(); }
    fs::path Files() const { return Root() / "data/Trash/files"; }
    fs::path Infos() const { return Root() / "data/Trash/info"; }

    // The names in the trash, each with the original path its record holds
    // (percent-encoded as the record keeps it).
    std::vector<std::pair<std::string, std::string>> Entries() const
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : fs::directory_iterator(Files())) {
            const std::string name = entry.path().filename().string();
            // Each item's record is its name plus ".trashinfo"; the first line is the header and
            // the second the "Path=" line, kept with that prefix.
            std::istringstream info(ReadFile(Infos() / (name + ".trashinfo")));
            std::string header, path;
            std::getline(info, header);
            std::getline(info, path);
            entries.emplace_back(name, path);
        }
        // Sorted so the result does not depend on directory order; the folder test relies on "job"
        // coming before "work".
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // Every record belongs to an item and every item has its record.
    void ExpectRecordsMatchItems() const
    {
        std::set<std::string> items, records;
        for (const auto& entry : fs::directory_iterator(Files()))
            items.insert(entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(Infos())) {
            const std::string name = entry.path().filename().string();
            // ".trashinfo" is ten bytes; a longer name is required so the suffix can be cut off
            // leaving a nonempty item name.
            ASSERT_GT(name.size(), 10u);
            EXPECT_EQ(".trashinfo", name.substr(name.size() - 10));
            records.insert(name.substr(0, name.size() - 10));
        }
        EXPECT_EQ(items, records);
    }

    TempFolder folder;

private:
    std::string saved_;
    bool hadData_ = false;
};

TEST_F(Trash, NamesOfEveryLegalLengthGoWithTheirWholePath)
{
    fs::create_directories(Root() / "long");
    std::vector<std::string> names;
    // 32 items: a ".csv" file and a folder at each length from 240 to 255 bytes.
    for (std::size_t length = 240; length <= 255; ++length) {
        names.push_back(std::string(length - 4, 'n') + ".csv");
        names.push_back(std::string(length, 'f')); // a folder
    }
    for (const std::string& name : names) {
        const fs::path item = Root() / "long" / name;
        if (name[0] == 'f') {
            fs::create_directories(item);
            WriteFile(item / "inside.csv", name);
        } else {
            WriteFile(item, name);
        }
        SCOPED_TRACE(name.size());
        ASSERT_TRUE(MoveToTrash(item.string()));
        EXPECT_FALSE(fs::exists(item));
    }
    const auto entries = Entries();
    ASSERT_EQ(names.size(), entries.size());
    std::set<std::string> paths;
    for (const auto& [name, path] : entries) {
        // The record's name is the item's plus ten bytes, so a trashed name holds at most 245: a
        // 240-byte name fits whole, a 250-byte one must be cut.
        EXPECT_LE(name.size() + 10, 255u) << name;
        paths.insert(path);
        // The original name is what follows the last '/' of the Path= line.
        const std::string original = path.substr(path.find_last_of('/') + 1);
        // A short enough name is kept as it is; a longer one is cut, keeping
        // its extension, and those cut alike are told apart by a number.
        if (original.size() + 10 <= 255) {
            EXPECT_EQ(original, name);
        } else {
            std::string cut = name;
            const std::size_t dot = cut.find_last_of('.');
            // A trailing "." and digits is taken as the distinguishing number and dropped; a name
            // ending ".csv" is left alone because "csv" is not all digits.
            if (dot != std::string::npos && cut.find_first_not_of("0123456789", dot + 1) == std::string::npos)
                cut.erase(dot);
            if (original[0] == 'n')
                EXPECT_EQ(std::string(cut.size() - 4, 'n') + ".csv", cut);
            else
                EXPECT_EQ(std::string(cut.size(), 'f'), cut);
        }
        const fs::path kept = Files() / name;
        // Every item's content is its original name, which ties each trashed entry to its own
        // original.
        EXPECT_EQ(original, original[0] == 'f' ? ReadFile(kept / "inside.csv") : ReadFile(kept)) << name;
    }
    std::set<std::string> expected;
    for (const std::string& name : names)
        expected.insert("Path=" + (Root() / "long/").string() + name);
    EXPECT_EQ(expected, paths);
    ExpectRecordsMatchItems();
}

TEST_F(Trash, LongNamesThatBeginAlikeStayApart)
{
    const std::string stem(250, 'x');
    // Names of 255 bytes differing only near the end, two of them the same in different folders:
    // once cut to fit they would collide unless told apart.
    std::vector<std::string> names = {stem + "1.csv", stem + "2.csv", stem + "1.csv"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path item = Root() / ("f" + std::to_string(i)) / names[i];
        fs::create_directories(item.parent_path());
        WriteFile(item, std::to_string(i));
        ASSERT_TRUE(MoveToTrash(item.string())) << i;
    }
    const auto entries = Entries();
    ASSERT_EQ(3u, entries.size());
    std::set<std::string> contents;
    for (const auto& [name, path] : entries) {
        EXPECT_LE(name.size() + 10, 255u);
        contents.insert(ReadFile(Files() / name));
    }
    // The contents 0, 1 and 2 show that no item overwrote another.
    EXPECT_EQ((std::set<std::string>{"0", "1", "2"}), contents);
    ExpectRecordsMatchItems();
}

TEST_F(Trash, ACutNameKeepsWholeCharacters)
{
    // 127 pound signs: 254 bytes as the file system spells them, more than
    // the record's name can hold; the cut falls between two characters.
    std::string name;
    for (int i = 0; i < 127; ++i)
        name += "\xC2\xA3";
    const fs::path item = Root() / name;
    WriteFile(item, "pounds");
    ASSERT_TRUE(MoveToTrash(folder.Path() + "/" + name));
    const auto entries = Entries();
    ASSERT_EQ(1u, entries.size());
    const std::string& trashed = entries[0].first;
    EXPECT_LE(trashed.size() + 10, 255u);
    // With two bytes per sign, an odd length would mean half a character was left.
    EXPECT_EQ(0u, trashed.size() % 2);
    std::string pounds;
    for (size_t i = 0; i < trashed.size() / 2; ++i)
        pounds += "\xC2\xA3";
    EXPECT_EQ(trashed, pounds);
    EXPECT_EQ("pounds", ReadFile(Files() / trashed));
    std::string encoded;
    for (int i = 0; i < 127; ++i)
        encoded += "%C2%A3";
    // The record keeps all 127 signs, each byte as an upper-case %XX escape, although the trashed
    // name is shorter.
    EXPECT_EQ("Path=" + folder.Path() + "/" + encoded, entries[0].second);
}

TEST_F(Trash, AFolderNamedWithFinalSeparatorsGoesUnderItsOwnName)
{
    for (const std::string& given : {std::string("job/"), std::string("work//")}) {
        SCOPED_TRACE(given);
        // The folder's name is the text before the first '/', so "work//" yields "work".
        const std::string name = given.substr(0, given.find('/'));
        fs::create_directories(Root() / name);
        WriteFile(Root() / name / "order.csv", name);
        // The trailing separators are passed as given; the item must still leave and land under
        // its bare name.
        ASSERT_TRUE(MoveToTrash(folder.Path() + "/" + given));
        EXPECT_FALSE(fs::exists(Root() / name));
        EXPECT_EQ(name, ReadFile(Files() / name / "order.csv"));
    }
    const auto entries = Entries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("job", entries[0].first);
    // The record's path has the separators removed too.
    EXPECT_EQ("Path=" + folder.Path() + "/job", entries[0].second);
    EXPECT_EQ("work", entries[1].first);
    EXPECT_EQ("Path=" + folder.Path() + "/work", entries[1].second);
    ExpectRecordsMatchItems();
}

} // namespace
