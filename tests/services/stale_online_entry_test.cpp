// A nick the table still holds is introduced or taken again: the old entry
// goes as a leaving user would, so no lookup can find what it had proven.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text.h"
#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

std::size_t EntriesNamed(const Harness& h, std::string_view nick) {
    std::size_t found = 0;
    const OnlineUserTable& users = h.engine->users;
    for (std::size_t e = 1; e <= users.Count(); ++e) {
        found += SameFolded(users[e].Nick.str(), nick);
    }
    return found;
}

// The lines a server sends around a netsplit that once left Alice's
// identified entry behind for the next user of her nick.
TEST(StaleOnlineEntry, NetsplitLeavesNothingForAnImpostorToInherit) {
    Harness h;
    const std::uint16_t alice = RegisterNick(h, "Alice", "secret1");
    NickStore& nicks = *h.engine->nicks;
    nicks.NickTable[alice].StaffLevel = 3;
    for (const char* text : {"one", "two", "three"}) AddMemo(nicks, alice, "Bob", text);
    h.feed("NICK Dave 1 1700000000 dave dave.example.org irc.example.net 0 :Dave");
    h.feed("NICK Alice 1 1700000001 alice alice.example.org irc.example.net 0 :Alice Real");
    h.say("Alice", "NickServ", "IDENTIFY secret1");
    h.feed(":Alice MODE Alice :+o");
    ASSERT_TRUE(h.user("Alice").Identified());
    ASSERT_EQ(h.user("Alice").ServicesAccess, 3);

    h.feed(":irc.example.net SQUIT leaf.example.net :netsplit");
    h.feed("NICK Alice 1 1700000002 alice alice.example.org leaf.example.net 0 :Alice Real");
    EXPECT_EQ(EntriesNamed(h, "Alice"), 1u);
    EXPECT_EQ(h.user("Alice").IdentState, IdentState::Recognised);  // the newcomer, recognised by address only
    EXPECT_EQ(h.user("Alice").ServicesAccess, 0);

    h.feed(":Dave QUIT :bye");
    h.feed(":Alice QUIT :Alice leaves for the day");
    EXPECT_EQ(EntriesNamed(h, "Alice"), 0u);
    EXPECT_EQ(h.engine->users.Count(), 0u);

    h.take();
    h.feed("NICK Alice 1 1700000100 evil evil.example.com irc.example.net 0 :Impostor");
    EXPECT_THAT(h.take(), Contains(":NickServ NOTICE ALICE :This nickname is owned by someone "
                                   "else. Please choose another by typing /nick <new nickname "
                                   "here>"));
    const OnlineUser& impostor = h.user("Alice");
    EXPECT_EQ(impostor.IdentState, IdentState::NotRecognised);
    EXPECT_EQ(impostor.IdentifiedNick, 0);
    EXPECT_EQ(impostor.ServicesAccess, 0);

    EXPECT_THAT(h.say("Alice", "MemoServ", "READ 3"), Not(Contains(HasSubstr("three"))));
    h.say("Alice", "NickServ", "SET PASSWD hijacked");
    h.say("Alice", "NickServ", "ACCESS ADD *@evil.example.com");
    EXPECT_THAT(h.say("Alice", "NickServ", "GETPASS Alice"), Not(Contains(HasSubstr("secret1"))));
    const NickRecord& record = nicks.NickTable[alice];
    EXPECT_EQ(record.Password.str(), "secret1");
    EXPECT_EQ(record.AccessCount, 0);
    EXPECT_EQ(record.UnreadCount, 3);
}

// The entry a second introduction replaces had its nick's enforcement running:
// that ends with it, and the newcomer's own claim starts afresh.
TEST(StaleOnlineEntry, ReplacedTakerTakesItsEnforcementAlong) {
    Harness h;
    const std::uint16_t ann = RegisterNick(h, "Ann");
    NickRecord& record = h.engine->nicks->NickTable[ann];
    record.KillEnforce = 1;
    h.introduce("Ann", "x", "taker.example.com");
    ASSERT_EQ(record.EnforceCounter, 1);
    h.feed(":irc.example.net SQUIT leaf.example.net :netsplit");
    OwnerOnline(h, "Ann");
    EXPECT_EQ(EntriesNamed(h, "Ann"), 1u);
    EXPECT_EQ(h.user("Ann").Host, "ann.example.org");
    EXPECT_EQ(record.EnforceCounter, 0);
}

// A nick change onto a nick the table still holds: the holder goes, the user
// who changed keeps its entry wherever the removal moved it.
TEST(StaleOnlineEntry, NickChangeOntoAHeldNickReplacesTheHolder) {
    struct Case {
        const char* from;
        const char* to;
    };
    for (const Case c : {Case{"a", "c"}, Case{"c", "a"}, Case{"b", "B"}}) {
        Harness h;
        h.introduce("a", "ua", "ha");
        h.introduce("b", "ub", "hb");
        h.introduce("c", "uc", "hc");
        const std::string changer = h.user(c.from).User;
        h.feed(":" + std::string(c.from) + " NICK :" + c.to);
        EXPECT_EQ(EntriesNamed(h, c.to), 1u) << c.from << "->" << c.to;
        EXPECT_EQ(h.user(c.to).User, changer) << c.from << "->" << c.to;
        EXPECT_EQ(h.user(c.to).Nick, c.to);
        const std::size_t expected = SameFolded(c.from, c.to) ? 3u : 2u;
        EXPECT_EQ(h.engine->users.Count(), expected) << c.from << "->" << c.to;
        for (std::size_t e = 1; e <= h.engine->users.Count(); ++e) {
            EXPECT_EQ(h.engine->users.FindOnline(h.engine->users[e].Nick), e);
        }
    }
}

}  // namespace
}  // namespace kestrune::testing
