/*
 * Checks the users, channels and servers that InspircdNetwork keeps. Users are found by UID and by
 * nick, channels by name with their members and bans, and servers by SID and by name. Each test
 * builds its own InspircdNetwork, so nothing carries over between tests.
 */
#include "link/inspircd_network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(InspircdNetwork, UsersAreFoundByUidAndByNickInEitherCase) {
    InspircdNetwork net;
    net.AddUser("01AAAAAAA", "Joe[1]");
    EXPECT_EQ(net.NickOf("01AAAAAAA"), "Joe[1]");
    // Nicks compare with case folded and braces taken as the lower case of brackets, so joe{1}
    // finds Joe[1].
    EXPECT_EQ(net.UidOf("joe{1}"), "01AAAAAAA");
    net.RenameUser("01AAAAAAA", "ann");
    // After the rename the old nick finds no UID.
    EXPECT_EQ(net.UidOf("joe[1]"), "");
    EXPECT_EQ(net.UidOf("ANN"), "01AAAAAAA");
    // A user the services never saw is named by its UID.
    EXPECT_EQ(net.NickOf("01AAAAAAZ"), "01AAAAAAZ");
}

TEST(InspircdNetwork, ANickTakenOverKeepsItsNewOwnerWhenTheOldOneLeaves) {
    InspircdNetwork net;
    net.AddUser("01AAAAAAA", "joe");
    net.RenameUser("01AAAAAAA", "01AAAAAAA");  // renamed to its UID by a collision
    net.AddUser("42SAAAAAC", "joe");
    // Removing the old holder must not drop the nick entry that now points to the new one.
    net.RemoveUser("01AAAAAAA");
    EXPECT_EQ(net.UidOf("joe"), "42SAAAAAC");
}

TEST(InspircdNetwork, ChannelsKeepTheOldestCreationTimeMembersAndBans) {
    InspircdNetwork net;
    net.AddUser("01AAAAAAA", "joe");
    net.AddUser("01AAAAAAB", "ann");
    // Three joins with three spellings and times. The channel keeps the first spelling, the
    // smallest time (100), and ann only once.
    net.Join("#Room", 200, "01AAAAAAA");
    net.Join("#room", 100, "01AAAAAAB");
    net.Join("#ROOM", 300, "01AAAAAAB");
    const NetworkChannel* room = net.FindChannel("#room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name, "#Room");
    EXPECT_EQ(room->createdAt, 100);
    EXPECT_THAT(room->memberUids, ElementsAre("01AAAAAAA", "01AAAAAAB"));
    net.AddBan("#room", "bad!*@*");
    // The ban is added twice, yet the single RemoveBan below leaves only worse!*@*.
    net.AddBan("#room", "bad!*@*");
    net.AddBan("#room", "worse!*@*");
    net.RemoveBan("#room", "bad!*@*");
    EXPECT_THAT(room->bans, ElementsAre("worse!*@*"));
}

TEST(InspircdNetwork, AChannelIsGoneWithItsLastMember) {
    InspircdNetwork net;
    net.AddUser("01AAAAAAA", "joe");
    net.AddUser("01AAAAAAB", "ann");
    net.Join("#a", 100, "01AAAAAAA");
    net.Join("#a", 100, "01AAAAAAB");
    net.Join("#b", 100, "01AAAAAAA");
    net.Part("#a", "01AAAAAAB");
    // RemoveUser also takes joe out of #a and #b, which leaves both empty and so removed.
    net.RemoveUser("01AAAAAAA");
    EXPECT_EQ(net.FindChannel("#a"), nullptr);
    EXPECT_EQ(net.FindChannel("#b"), nullptr);
    // A channel made again starts fresh: its time is the new 500 and no ban survives.
    net.Join("#a", 500, "01AAAAAAB");
    EXPECT_EQ(net.FindChannel("#a")->createdAt, 500);
    EXPECT_THAT(net.FindChannel("#a")->bans, IsEmpty());
}

TEST(InspircdNetwork, ServersAreFoundBySidAndName) {
    InspircdNetwork net;
    net.AddServer("01A", "irc.test.net");
    EXPECT_EQ(net.ServerName("01A"), "irc.test.net");
    // Server names match in any case.
    EXPECT_EQ(net.ServerSid("IRC.test.net"), "01A");
    EXPECT_TRUE(net.SidInUse("01A"));
    net.RemoveServer("irc.test.net");
    EXPECT_FALSE(net.SidInUse("01A"));
}

}  // namespace
}  // namespace kestrune
