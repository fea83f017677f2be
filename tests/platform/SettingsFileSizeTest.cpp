// A settings file as large as the store accepts, full of entries: every
// read parses it afresh, so it must read in time proportional to its size
// (a file of 1 MiB once took minutes per read) and keep every entry.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/system/SettingsStore.h"

namespace {

// Entry names of four letters, all different.
std::string EntryName(int i)
{
    std::string name;
    for (int k = 0; k < 4; ++k, i /= 26)
        name += static_cast<char>('a' + i % 26);
    return name;
}

TEST(SettingsFileSize, FileOfManyEntriesReadsWhole)
{
    const int count = 120000;
    const int sections = 10000;
    std::string text = "[Settings]\n";
    for (int i = 0; i < count; ++i)
        text += EntryName(i) + "=" + std::to_string(i % 10) + "\n";
    // Repeated names, in other letter case: the first entry is kept.
    for (int i = 0; i < 1000; ++i)
        text += "X" + EntryName(i).substr(1) + "=-1\n";
    // Many sections, each with one entry.
    for (int i = 0; i < sections; ++i)
        text += "[s" + EntryName(i) + "]\nv=" + std::to_string(i) + "\n";
    ASSERT_LE(static_cast<long long>(text.size()), IniSettingsStore::MaxFileSize);

    const IniDocument document = IniDocument::Parse(text);
    ASSERT_EQ(document.Sections().size(), static_cast<std::size_t>(sections) + 1);
    ASSERT_EQ(document.Sections()[0].entries.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(*document.Find("SETTINGS", EntryName(count - 1)), std::to_string((count - 1) % 10));
    EXPECT_EQ(*document.Find("Settings", "xaaa"), std::to_string(23 % 10));
    EXPECT_EQ(*document.Find("s" + EntryName(sections - 1), "V"), std::to_string(sections - 1));

    char folder[] = "/tmp/qm_settings_size_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/Quillmark.ini";
    std::ofstream(path, std::ios::binary) << text;
    IniSettingsStore store(path);
    int value = 0;
    EXPECT_TRUE(store.ReadInt("Settings", EntryName(count - 1), value));
    EXPECT_EQ(value, (count - 1) % 10);
    EXPECT_TRUE(store.WriteInt("Settings", "MountType", 2));
    EXPECT_TRUE(store.ReadInt("settings", "mounttype", value));
    EXPECT_EQ(value, 2);
    std::remove(path.c_str());
    ::rmdir(folder);
}

} // namespace
