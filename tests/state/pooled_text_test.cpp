#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/online_users.h"
#include "state/pooled_text.h"

namespace kestrune::testing {
namespace {

TEST(PooledText, HoldsTextsAtTheirLimits) {
    struct Case {
        std::string text;
        std::string held;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"a", "a"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"\xff\x80 high bytes", "\xff\x80 high bytes"},
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(256, 'y'), std::string(255, 'y')},  // cut to the room
        {std::string(1000, 'z'), std::string(255, 'z')},
    };
    for (const Case& c : cases) {
        const PooledText text(c.text);
        EXPECT_EQ(text.view(), c.held) << c.text.size();
        EXPECT_EQ(text.size(), c.held.size());
        EXPECT_EQ(text.empty(), c.held.empty());
        EXPECT_EQ(text.str() + "!", c.held + "!");
    }
}

TEST(PooledText, EqualTextsShareOneRecordUntilTheLastHolderGoes) {
    const std::size_t before = PooledText::RecordCount();
    {
        PooledText a("shared.example.net");
        PooledText b(std::string("shared.example.net"));
        const PooledText copy = a;
        EXPECT_EQ(PooledText::RecordCount(), before + 1);
        EXPECT_EQ(a, b);
        b = "other.example.net";  // b lets go, a and copy still hold it
        EXPECT_EQ(PooledText::RecordCount(), before + 2);
        EXPECT_EQ(copy, "shared.example.net");
        a = std::move(b);
        EXPECT_EQ(a, "other.example.net");
        EXPECT_TRUE(b.empty());
        a = a.view();  // assigned its own text
        EXPECT_EQ(a, "other.example.net");
        EXPECT_EQ(PooledText::RecordCount(), before + 2);
    }
    EXPECT_EQ(PooledText::RecordCount(), before);
}

TEST(PooledText, UnsharedTextsHaveRecordsOfTheirOwnThatCopiesShare) {
    const std::size_t before = PooledText::RecordCount();
    {
        const PooledText shared("Real Name");
        PooledText a = PooledText::Unshared("Real Name");
        const PooledText b = PooledText::Unshared("Real Name");
        EXPECT_EQ(PooledText::RecordCount(), before + 3);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, shared);
        const PooledText copy = a;
        a = PooledText::Unshared("");
        EXPECT_TRUE(a.empty());
        EXPECT_EQ(copy, "Real Name");
        EXPECT_EQ(PooledText::RecordCount(), before + 3);
        EXPECT_EQ(PooledText(std::string(300, 'r')), PooledText::Unshared(std::string(255, 'r')));
    }
    EXPECT_EQ(PooledText::RecordCount(), before);
}

// A network that churns users for long: what leaves is given back, so the
// pool and the indexes stay the size of the users online.
TEST(PooledText, UsersComingAndGoingLeaveNoTextBehind) {
    const std::size_t before = PooledText::RecordCount();
    OnlineUserTable users;
    auto nick = [](int i) { return "n" + std::to_string(i); };
    int next = 0;
    for (int round = 0; round < 40; ++round) {
        while (users.Count() < 3000) {
            const int i = next++;
            users.Add(nick(i), "~id" + std::to_string(i % 7), "h" + std::to_string(i) + ".example.net",
                      "Real Name " + std::to_string(i));
        }
        // Every user has a unique host and real name, user names are shared,
        // and one masked host is online.
        EXPECT_LE(PooledText::RecordCount(), before + 2 * 3000 + 7 + 1) << "round " << round;
        for (int k = 0; k < 1500; ++k) users.Remove(1 + (k * 7) % users.Count());
        users[1].ShownHost = "masked-" + std::to_string(round);
    }
    // Entries moved into the gaps kept their own texts.
    for (std::size_t e = 1; e <= users.Count(); ++e) {
        const std::string number = users[e].Nick.str().substr(1);
        ASSERT_EQ(users[e].RealName, "Real Name " + number) << e;
        ASSERT_EQ(users[e].Host, "h" + number + ".example.net") << e;
    }
    while (users.Count() > 0) users.Remove(users.Count());
    EXPECT_EQ(PooledText::RecordCount(), before);
}

// The nick is held once and folded only when compared: lookups fold both
// sides the same way at every length, and a freed entry's nick is not found.
TEST(PooledText, NicksInTheEntryFoldOnLookup) {
    struct Case {
        std::string added;
        std::string looked;
        bool found;
    };
    const std::string longest(30, 'A');
    const std::vector<Case> cases = {
        {"Joe", "jOE", true},
        {"a[b]", "A{B}", true},
        {"x\\", "X|", true},
        {"x~", "x^", true},
        {longest, std::string(30, 'a'), true},
        {longest, std::string(31, 'a'), true},  // cut to 30 like the stored nick
        {longest, std::string(29, 'a'), false},
        {"ab", "abc", false},
    };
    for (const Case& c : cases) {
        OnlineUserTable users;
        users.Add("other", "u", "h", "");
        const std::size_t e = users.Add(c.added, "u", "h", "");
        EXPECT_EQ(users.FindOnline(c.looked), c.found ? e : 0) << c.added << " / " << c.looked;
        users.Remove(e);
        EXPECT_EQ(users.FindOnline(c.looked), 0u) << c.added;
        EXPECT_EQ(users.FindOnline("OTHER"), 1u);
    }
}

}  // namespace
}  // namespace kestrune::testing
