// NickServ INFO, ACC and STATS.
#include "nickserv_fixture.h"

namespace kestrune::testing {
namespace {

using NickServInfo = NickServTest;

TEST_F(NickServInfo, ShowsEverythingSetOnAnOfflineNick) {
    Register("Joe", "secret1", "host.example.com");
    Register("Ann", "annpw", "ann.example.net");
    NickRecord& joe = Rec("Joe");
    // Ann's index is looked up by nick, so INFO can print her name as the forward target.
    joe.MemoForward = Find("Ann");
    joe.Url = "http://joe.example.com/";
    joe.KillEnforce = 1;
    // Staff level 3 gives the root administrator line.
    joe.StaffLevel = 3;
    joe.NoExpire = 255;
    joe.IgnoreMemos = 1;
    // Last seen is set to a fixed time, so its printed form, day first, can be checked.
    joe.LastSeen = ToDateTime({2026, 1, 2, 3, 4, 5});
    h.feed(":Joe QUIT :bye");

    // INFO JOE finds Joe, and the output keeps the registered spelling.
    EXPECT_EQ(Say("Ann", "info JOE"),
              Notices("Ann", {
                  "*** Joe is Joe Bloggs",
                  "Last seen address: joe@host.example.com",
                  "Memos forward to:  Ann",
                  "Last seen time:    02/01/2026 03:04:05",
                  "Time registered:   12/12/2026 14:30:05",
                  "Time now:          12/12/2026 14:30:05",
                  "URL:               http://joe.example.com/",
                  "This user has enabled \002nick kill enforce\002.",
                  "This user is a \002Services Root Administrator\002.",
                  "This nick will not expire.",
                  "This user does not receive memos.",
                  "*** \002End of Info\002 ***",
              }));
}

TEST_F(NickServInfo, NamesEachStaffLevel) {
    Register("Joe", "secret1");
    const char* names[] = {"Services Operator", "Services Administrator",
                           "Services Root Administrator"};
    // Levels 1 to 3 each add one staff line at position 6; levels 0 and 4 add none, leaving seven
    // lines.
    for (int level = 0; level <= 4; ++level) {
        Rec("Joe").StaffLevel = static_cast<std::int8_t>(level);
        const auto lines = Say("Joe", "info joe");
        const bool named = level >= 1 && level <= 3;
        ASSERT_EQ(lines.size(), named ? 8u : 7u) << level;
        if (named) {
            EXPECT_EQ(lines[6], Notice("Joe", std::string("This user is a \002") +
                                                  names[level - 1] + "\002."));
        }
    }
}

TEST_F(NickServInfo, OnlineNickShowsItsShownHost) {
    Register("Joe", "secret1", "host.example.com");
    // After mode +d, INFO shows the masked host *.example.com instead of the stored address while
    // Joe is online.
    h.feed(":Joe MODE Joe :+d");
    Connect("Ann", "ann", "ann.example.net");
    EXPECT_EQ(Say("Ann", "info joe"),
              Notices("Ann", {
                  "*** Joe is Joe Bloggs",
                  "(Currently on IRC) For extra info /whois Joe",
                  "Last seen address: *.example.com",
                  "Last seen time:    12/12/2026 14:30:05",
                  "Time registered:   12/12/2026 14:30:05",
                  "Time now:          12/12/2026 14:30:05",
                  "*** \002End of Info\002 ***",
              }));
}

TEST_F(NickServInfo, BanishedNickAndRefusals) {
    // A nick added with no password gives the banished form of INFO: seven lines, with the
    // may-not-be-used line at position 5.
    const std::uint16_t index = AddNick(store(), "Evil", "", "NickServ@services.kestrune.net",
                                        "This nick may NOT be used: spam", h.clock.now);
    store().NickTable[index].MemoForward = index;
    Connect("Ann", "ann", "ann.example.net");
    const auto lines = Say("Ann", "info evil");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], Notice("Ann", "*** Evil is This nick may NOT be used: spam"));
    EXPECT_EQ(lines[5], Notice("Ann", "This nick may not be used."));

    EXPECT_EQ(Say("Ann", "info"),
              Notices("Ann", {"Invalid syntax. Try /msg NickServ info <nickname>"}));
    EXPECT_EQ(Say("Ann", "info Nobody"), Notices("Ann", {"Nick Nobody not registered"}));
}

TEST_F(NickServInfo, AccShowsStateOfOnlineUsers) {
    Register("Joe", "secret1", "host.example.com");
    Connect("Ann", "~ann", "ann.example.net");
    // Joe is identified after registering, which gives 2; Ann is online but not registered, which
    // gives -1 with her address minus the tilde.
    EXPECT_EQ(Say("Ann", "acc joe"), Notices("Ann", {"ACC joe joe@host.example.com 2"}));
    EXPECT_EQ(Say("Ann", "acc ann"), Notices("Ann", {"ACC ann ann@ann.example.net -1"}));
    h.feed(":Joe QUIT :bye");
    // Offline and unknown nicks both report unknown@unknown and -1.
    EXPECT_EQ(Say("Ann", "acc Joe"), Notices("Ann", {"ACC Joe unknown@unknown -1"}));
    EXPECT_EQ(Say("Ann", "acc Nobody"), Notices("Ann", {"ACC Nobody unknown@unknown -1"}));
}

TEST_F(NickServInfo, StatsCountsNicksKillEnforceAndMasks) {
    Register("Joe", "secret1");
    Register("Ann", "annpw");
    // Ann's added mask joins the one mask from each registration, for three in all.
    Say("Ann", "access add ann@home");
    // Only Ann has kill enforcement, so one nick is counted.
    Say("Ann", "set kill on");
    EXPECT_EQ(Say("Joe", "stats"),
              Notices("Joe", {"2 nicks registered", "1 nicks with KILL enforce",
                              "3 access masks total", "End of STATS."}));
}

}  // namespace
}  // namespace kestrune::testing
