/*
 * Tests ParseUriList: file URIs on the local host become percent-decoded paths, plain paths pass
 * unchanged, and anything else yields nothing.
 */
#include "platform/system/UriList.h"

#include <gtest/gtest.h>

using Paths = std::vector<std::string>;

TEST(UriList, FileUrisArePercentDecodedOnePathALine)
{
    // The literal is split so the hex escape ends before the '5'; "\xA35" would be read as one
    // escape.
    EXPECT_EQ((Paths{"/home/ann/My packs.csv", "/tmp/\xC2\xA3"
                                               "5.csv"}),
              ParseUriList("file:///home/ann/My%20packs.csv\r\nfile:///tmp/%C2%A35.csv\r\n"));
    EXPECT_EQ((Paths{"/a/b.csv"}), ParseUriList("file://localhost/a/b.csv"));
    EXPECT_EQ((Paths{"/x"}), ParseUriList("FILE:/x\n"));
}

TEST(UriList, PlainPathsAreTakenAsTheyAre)
{
    EXPECT_EQ((Paths{"/home/ann/a b.csv", "/tmp/c%20d"}), ParseUriList("/home/ann/a b.csv\n/tmp/c%20d"));
}

TEST(UriList, CommentsBlankLinesOtherSchemesAndHostsAreLeftOut)
{
    EXPECT_EQ((Paths{"/ok"}),
              ParseUriList("# a comment\r\n\r\nhttp://lab.example/x.csv\r\nfile://otherhost/etc/passwd\r\n"
                           "file:///ok\r\nfile:relative\r\n"));
    EXPECT_TRUE(ParseUriList("").empty());
}

TEST(UriList, BrokenEscapesStayAsTheyAre)
{
    EXPECT_EQ((Paths{"/a%2", "/b%zz", "/c%"}), ParseUriList("file:///a%2\nfile:///b%zz\nfile:///c%"));
}
