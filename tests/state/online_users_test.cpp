/*
 * Checks OnlineUserTable, which keeps online users in entries numbered from 1 and keeps two
 * indexes beside them: one by folded nick for FindOnline and one by exact real host for CountHost.
 * The fixed cases cover how Add trims and cuts each field, how a nick folds, how Remove fills a
 * gap with the last entry, and which holder a lookup returns when several nicks fold alike. Two
 * seeded random runs then mix adds, removes and nick changes, and compare each index answer with a
 * plain scan of the entries after the steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "state/online_users.h"
#include "store/text.h"

namespace kestrune::testing {
namespace {

// Add returns the new entry's number, so the first user in an empty table gets 1; FindOnline uses
// 0 for "not found".
TEST(OnlineUsers, AddFillsAFreshEntry) {
    OnlineUserTable users;
    const std::size_t e = users.Add("Joe", "~joe", "ppp1.example.org", "Joe Bloggs");
    ASSERT_EQ(e, 1u);
    ASSERT_EQ(users.Count(), 1u);
    const OnlineUser& u = users[e];
    EXPECT_EQ(u.Nick, "Joe");
    // One leading '~' is dropped from the user name, and ShownHost starts as a copy of Host.
    EXPECT_EQ(u.User, "joe");
    EXPECT_EQ(u.Host, "ppp1.example.org");
    EXPECT_EQ(u.ShownHost, "ppp1.example.org");
    EXPECT_EQ(u.RealName, "Joe Bloggs");
    EXPECT_FALSE(u.IsOper);
    EXPECT_EQ(u.IdentState, IdentState::Unknown);
    EXPECT_EQ(u.ServicesAccess, 0);
    EXPECT_EQ(u.IdentifiedNick, 0);
    EXPECT_EQ(u.IdentifiedChannel, 0);
    EXPECT_EQ(u.FloodCount, 0);
    EXPECT_EQ(u.Address(), "joe@ppp1.example.org");
    EXPECT_EQ(u.FullMask(), "Joe!joe@ppp1.example.org");
}

TEST(OnlineUsers, AddCutsFieldsToTheirRoom) {
    OnlineUserTable users;
    const std::string longNick(40, 'n'), longUser(20, 'u'), longHost(80, 'h'), longName(120, 'r');
    // The user "~~" plus 20 'u' loses one '~' and is then cut to 11 characters. Nick, host and
    // real name are cut to 30, 64 and 95.
    const OnlineUser& u = users[users.Add(longNick, "~~" + longUser, longHost, longName)];
    EXPECT_EQ(u.Nick.str(), longNick.substr(0, 30));
    EXPECT_EQ(u.User, "~" + longUser.substr(0, 10));  // one '~' removed, then cut to 11
    EXPECT_EQ(u.Host, longHost.substr(0, 64));
    EXPECT_EQ(u.RealName, longName.substr(0, 95));
    // A lookup by the long nick is cut the same way.
    EXPECT_EQ(users.FindOnline(std::string(35, 'N')), 1u);
}

// Folding ignores bit 0x20, so '[' and '{', ']' and '}', and '_' and 0x7F each match. A prefix
// such as "foo" does not match, and an empty nick finds nothing.
TEST(OnlineUsers, FindOnlineFoldsBit0x20) {
    OnlineUserTable users;
    users.Add("Foo[1]", "u", "h", "");
    users.Add("a_b", "u", "h", "");
    EXPECT_EQ(users.FindOnline("foo{1}"), 1u);
    EXPECT_EQ(users.FindOnline("FOO[1]"), 1u);
    EXPECT_EQ(users.FindOnline("a\x7f" "b"), 2u);
    EXPECT_EQ(users.FindOnline("foo"), 0u);
    EXPECT_EQ(users.FindOnline(""), 0u);
}

TEST(OnlineUsers, RemoveMovesTheLastEntryIntoTheGap) {
    OnlineUserTable users;
    users.Add("a", "u", "h1", "");
    users.Add("b", "u", "h2", "");
    users.Add("c", "u", "h3", "");
    // Removing entry 1 of 3 moves "c" from 3 into 1, and the nick index must then point "c" at 1.
    users.Remove(1);
    ASSERT_EQ(users.Count(), 2u);
    EXPECT_EQ(users[1].Nick, "c");
    EXPECT_EQ(users[2].Nick, "b");
    EXPECT_EQ(users.FindOnline("c"), 1u);
    EXPECT_EQ(users.FindOnline("a"), 0u);
    // Numbers 0 and past Count() are ignored rather than treated as errors.
    users.Remove(0);  // nothing
    users.Remove(7);  // beyond the count: nothing
    EXPECT_EQ(users.Count(), 2u);
}

TEST(OnlineUsers, SameFoldedNicksFindTheFirstInTableOrder) {
    OnlineUserTable users;
    users.Add("x{", "u", "h", "");  // 1
    users.Add("x[", "u", "h", "");  // 2
    users.Add("y", "u", "h", "");   // 3
    // "x{" and "x[" fold alike, and the lookup returns the lowest entry number among the holders,
    // not the one added first.
    EXPECT_EQ(users.FindOnline("X["), 1u);
    users.Remove(1);  // "y" moves to 1, "x[" stays at 2
    EXPECT_EQ(users.FindOnline("x{"), 2u);
    users.Add("X{", "u", "h", "");  // 3
    // After this, entries 1, 2 and 3 all fold to "x[", so the answer moves to 1, and "y" is no
    // longer indexed.
    users.SetNick(1, "x[");         // "y" becomes a third holder, now first in order
    EXPECT_EQ(users.FindOnline("x{"), 1u);
    EXPECT_EQ(users.FindOnline("y"), 0u);
}

TEST(OnlineUsers, CountHostIsExactAndFollowsRemovals) {
    OnlineUserTable users;
    users.Add("a", "u", "h.example", "");
    users.Add("b", "u", "H.example", "");
    users.Add("c", "u", "h.example", "");
    EXPECT_EQ(users.CountHost("h.example"), 2u);
    EXPECT_EQ(users.CountHost("H.example"), 1u);
    EXPECT_EQ(users.CountHost("h.exampl"), 0u);
    // CountHost compares the real Host exactly and case-sensitively, so changing ShownHost does
    // not affect the count.
    users[1].ShownHost = "*.example";  // a masked host still counts by its real host
    users.Remove(1);
    EXPECT_EQ(users.CountHost("h.example"), 1u);
    users.Clear();
    EXPECT_EQ(users.Count(), 0u);
    EXPECT_EQ(users.CountHost("h.example"), 0u);
    EXPECT_EQ(users.FindOnline("c"), 0u);
}

TEST(OnlineUsers, GrowsPastFiveHundredTwelve) {
    OnlineUserTable users;
    for (int i = 0; i < 2000; ++i) users.Add("n" + std::to_string(i), "u", "h", "");
    EXPECT_EQ(users.Count(), 2000u);
    // Entries are numbered in order of arrival, so "n1999" is entry 2000, and the lookup folds the
    // capital N.
    EXPECT_EQ(users.FindOnline("N1999"), 2000u);
    EXPECT_EQ(users.CountHost("h"), 2000u);
}

// The indexes must give exactly what a scan of the table gives, through any
// mix of arrivals, nick changes and departures.
TEST(OnlineUsers, IndexesAgreeWithAScanOfTheTable) {
    // A fixed seed makes a failing step repeat exactly.
    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Few distinct names and hosts, so that collisions and clones are common.
    const std::vector<std::string> nicks = {"ab", "AB", "a[", "a{", "A{", "zz", "q_", "q\x7f", "m"};
    const std::vector<std::string> hosts = {"h1", "H1", "h2", "h3"};
    OnlineUserTable users;
    for (int step = 0; step < 4000; ++step) {
        // Values 0–3 add, 4–6 remove, and 7–9 rename. On an empty table a remove or rename does
        // nothing.
        const int op = pick(10);
        if (op < 4) {
            users.Add(nicks[pick(9)], "u", hosts[pick(4)], "");
        } else if (op < 7 && users.Count() > 0) {
            // 1 + pick(Count()) is always a valid entry number from 1 to Count().
            users.Remove(1 + pick(static_cast<int>(users.Count())));
        } else if (users.Count() > 0) {
            users.SetNick(1 + pick(static_cast<int>(users.Count())), nicks[pick(9)]);
        }
        for (const std::string& nick : nicks) {
            std::size_t scanned = 0;
            // The scan stops at the first match, which matches the lowest-number rule FindOnline
            // must follow.
            for (std::size_t e = 1; e <= users.Count() && scanned == 0; ++e) {
                if (SameFolded(users[e].Nick, nick)) scanned = e;
            }
            ASSERT_EQ(users.FindOnline(nick), scanned) << "step " << step << " nick " << nick;
        }
        for (const std::string& host : hosts) {
            std::size_t clones = 0;
            // The comparison is exact, so "h1" and "H1" are counted apart.
            for (std::size_t e = 1; e <= users.Count(); ++e) clones += users[e].Host == host;
            ASSERT_EQ(users.CountHost(host), clones) << "step " << step << " host " << host;
        }
    }
}

// The same at a size where the indexes grow several times and their probe
// sequences wrap around the end of their tables.
TEST(OnlineUsers, IndexesAgreeWithAScanThroughGrowthAndChurn) {
    std::mt19937 random(777);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A random 'n' or 'N' before a number below 6000 gives nicks that fold alike while differing
    // in case.
    auto nick = [&] { return (pick(2) ? "n" : "N") + std::to_string(pick(6000)); };
    auto host = [&] { return "h" + std::to_string(pick(700)) + ".example.net"; };
    OnlineUserTable users;
    auto check = [&](const std::string& name, const std::string& where) {
        std::size_t scanned = 0;
        for (std::size_t e = 1; e <= users.Count() && scanned == 0; ++e) {
            if (SameFolded(users[e].Nick, name)) scanned = e;
        }
        ASSERT_EQ(users.FindOnline(name), scanned) << where << " nick " << name;
    };
    for (int step = 0; step < 30000; ++step) {
        const int op = pick(10);
        // Adds win 50% of steps and removes only 30%, so the table grows by about 0.2 entries a
        // step, to roughly 6000.
        if (op < 5 || users.Count() == 0) {
            users.Add(nick(), "u", host(), "");
        } else if (op < 8) {
            users.Remove(1 + pick(static_cast<int>(users.Count())));
        } else {
            users.SetNick(1 + pick(static_cast<int>(users.Count())), nick());
        }
        // Each step checks one random nick, which may or may not be online.
        check(nick(), "step " + std::to_string(step));
        // The full check costs time quadratic in the count, so it runs only at steps 0, 7500,
        // 15000 and 22500.
        if (step % 7500 != 0) continue;
        for (std::size_t e = 1; e <= users.Count(); ++e) {
            check(users[e].Nick, "full check at step " + std::to_string(step));
            std::size_t clones = 0;
            for (std::size_t o = 1; o <= users.Count(); ++o) clones += users[o].Host == users[e].Host;
            ASSERT_EQ(users.CountHost(users[e].Host), clones) << users[e].Host;
        }
    }
    EXPECT_GT(users.Count(), 3000u);
}

}  // namespace
}  // namespace kestrune::testing
