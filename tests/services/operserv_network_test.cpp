// OperServ commands for every IRC operator (UPTIME, GLOBAL, BROAD, MKILL,
// CLONE, MKICK, INVITE, MODE, UNMODE) and NOEXPIRE.
#include "operserv_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

using OperServNetwork = OperServTest;

// Prefix of the lines that services send as the server.
constexpr const char* kServer = ":services.kestrune.net";

TEST_F(OperServNetwork, Uptime) {
    // 2*1440 + 3*60 + 7 = 3067 minutes, shown as 2 days, 3 hrs, 7 min.
    h.engine->uptimeMinutes = 2 * 1440 + 3 * 60 + 7;
    EXPECT_THAT(Ask("uptime"), ElementsAre(Reply(
        "These services have been running for approximately 2 days, 3 hrs, 7 min.")));
}

TEST_F(OperServNetwork, GlobalGoesOutFromMemoServWithOpsForTheMoment) {
    // MemoServ gives itself +o, sends the notice to the $*.net, $*.com and $*.org masks, and then
    // removes the +o. A GNOTICE with the caller's nick!user@host and the text closes the sequence.
    EXPECT_THAT(Ask("global Server move at 10:00"),
                ElementsAre(":MemoServ MODE MemoServ +o",
                            ":MemoServ NOTICE $*.net,$*.com,$*.org :[Global Notice] Server move at "
                            "10:00 [Please do not reply]",
                            ":MemoServ MODE MemoServ -o",
                            Gnotice("OP!op@op.example.org used global cmd (Server move at 10:00)")));
}

TEST_F(OperServNetwork, Broad) {
    struct Case { const char* text; const char* wallops; };
    // Text that starts with "/me" in any case loses its whole first word and gets the nick in
    // front; "/meet me" becomes "OP me". Any other text gets "<OP> " in front, with its inner
    // spacing kept.
    const Case cases[] = {
        {"broad /me waves", "OP waves"},
        {"broad /ME waves hello", "OP waves hello"},
        {"broad /meet me", "OP me"},
        {"broad hello  all", "<OP> hello  all"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Ask(c.text), ElementsAre(std::string(kServer) + " WALLOPS :" + c.wallops))
            << c.text;
    }
}

TEST_F(OperServNetwork, MkillKillsEveryMatchInTableOrderTheMovedEntryToo) {
    // Carl's user name is not x, so he is spared.
    h.introduce("Carl", "carl", "c.example.net");
    h.introduce("Ann", "x", "a.example.net");
    h.introduce("Ben", "x", "b.example.net");
    // Ann's place goes to Ben, who is examined next.
    EXPECT_THAT(Ask("mkill *!x@* bye now"),
                ElementsAre(std::string(kServer) + " KILL ANN :(services.kestrune.net (WhoKill *!x@* by OP: bye now))",
                            std::string(kServer) + " KILL BEN :(services.kestrune.net (WhoKill *!x@* by OP: bye now))",
                            Reply("2 user(s) killed matching *!x@*")));
    // Four users were online; OP and Carl remain.
    EXPECT_EQ(h.engine->users.Count(), 2u);
    EXPECT_EQ(h.engine->users.FindOnline("ann"), 0u);
    EXPECT_EQ(h.engine->users.FindOnline("ben"), 0u);
}

TEST_F(OperServNetwork, MkillSparesNobodyNotEvenTheCaller) {
    // The caller matches his own mask and is killed as well.
    EXPECT_THAT(Ask("mkill OP!*@* oops"),
                ElementsAre(std::string(kServer) + " KILL OP :(services.kestrune.net (WhoKill OP!*@* by OP: oops))",
                            Reply("1 user(s) killed matching OP!*@*")));
    EXPECT_EQ(h.engine->users.Count(), 0u);
}

TEST_F(OperServNetwork, MkillStopsTheWarningsOfAKilledUsersNick) {
    RegisterNick(h, "Taken");
    h.introduce("Taken", "imp", "elsewhere.example.net");
    NickRecord& record = h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "taken")];
    // The impostor's introduction started enforcement on the registered nick.
    ASSERT_NE(record.EnforceCounter, 0);
    // Killing the user on that nick resets its counter to 0.
    Ask("mkill TAKEN!*@* go");
    EXPECT_EQ(record.EnforceCounter, 0);
}

TEST_F(OperServNetwork, MkillSyntax) {
    // The cases are: no arguments, no '!', no '@', and no reason.
    for (const char* text : {"mkill", "mkill nobang@x reason", "mkill a!b reason", "mkill a!b@c"}) {
        EXPECT_THAT(Ask(text), ElementsAre(Reply("Invalid syntax."),
                                           Reply("Usage: MKILL nick!user@host <reason>")))
            << text;
    }
    // No syntax error killed anyone; only OP remains.
    EXPECT_EQ(h.engine->users.Count(), 1u);
}

TEST_F(OperServNetwork, ClonesAreIntroducedInTheOneLineFormAndNumberedForTheRun) {
    // Clones are numbered in order, _1 then _2, and their host is built from the caller's nick.
    EXPECT_THAT(Ask("clone"),
                ElementsAre("NICK _1 1 1 _1 OP.clone.kestrune.net services.kestrune.net :Aclone"));
    EXPECT_THAT(Ask("clone #chat"),
                ElementsAre("NICK _2 1 1 _2 OP.clone.kestrune.net services.kestrune.net :Aclone",
                            ":_2 JOIN :#chat"));
    // Clones are not added to the user table.
    EXPECT_EQ(h.engine->users.FindOnline("_1"), 0u);  // not tracked
}

TEST_F(OperServNetwork, MkickTakesTheChannelOver) {
    // ChanServ asks for the member list, joins, and sets modes with ChanServ as the key. OperServ
    // then kicks the caller and ChanServ invites him back.
    EXPECT_THAT(Ask("mkick #war"),
                ElementsAre(":ChanServ WHO #war", ":ChanServ JOIN :#war",
                            ":ChanServ MODE #war +sio-km ChanServ",
                            Gnotice("Takeover command used by OP on #war"),
                            ":OperServ KICK #war OP :MassKick", ":ChanServ INVITE OP #war"));
    // The WHO replies make ChanServ kick everyone listed.
    h.feed(":irc.example.net 352 ChanServ #war joe host.net irc.example.net Joe H :0 Joe");
    // Each WHO reply line for the channel produces one kick.
    EXPECT_THAT(h.take(), ElementsAre(":ChanServ KICK #war Joe :MassKick"));
}

TEST_F(OperServNetwork, Invite) {
    EXPECT_THAT(Ask("invite #secret"),
                ElementsAre(":OperServ INVITE OP #secret",
                            Gnotice("OP used invite cmd with #secret")));
}

TEST_F(OperServNetwork, ModePreparesTheModes) {
    struct Case { const char* text; const char* mode; const char* globops; };
    // A mode string with no sign gets "+". A bare "o" with no target gets the caller's nick.
    // Trailing spaces are dropped from MODE, but GLOBOPS echoes the text as typed.
    const Case cases[] = {
        {"mode #x o", "+o OP", "(o)"},
        {"mode #x +o  ", "+o OP", "(+o  )"},
        {"mode #x -o bob", "-o bob", "(-o bob)"},
        {"mode #x nt", "+nt", "(nt)"},
        {"mode #x +o bob", "+o bob", "(+o bob)"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Ask(c.text),
                    ElementsAre(std::string(":OperServ MODE #x ") + c.mode,
                                std::string(":OperServ GLOBOPS :OP used mode cmd on #x ") + c.globops))
            << c.text;
    }
    // The cases are: no modes, a channel without '#', and no arguments.
    for (const char* text : {"mode #x", "mode x +o", "mode"}) {
        EXPECT_THAT(Ask(text), ElementsAre(Reply("Invalid syntax."),
                                           Reply("Usage: MODE #channel <modes>")))
            << text;
    }
}

TEST_F(OperServNetwork, Unmode) {
    // All the listed channel modes are cleared in one line.
    EXPECT_THAT(Ask("unmode #x"), ElementsAre(":OperServ MODE #x -ispklmnt *",
                                              ":OperServ GLOBOPS :OP used unmode cmd on #x"));
    EXPECT_THAT(Ask("unmode"), ElementsAre(Reply("Invalid syntax."), Reply("Usage: UNMODE #channel")));
}

TEST_F(OperServNetwork, Noexpire) {
    Level(2);
    const std::uint16_t alice = RegisterNick(h, "Alice");
    NickRecord& record = h.engine->nicks->NickTable[alice];
    // The nick is found in any case, and the reply echoes it as typed.
    EXPECT_THAT(Ask("noexpire ALICE on"), ElementsAre(Reply("Noexpire flag for nick ALICE is now on.")));
    // "on" is stored as 255 and "off" as 0.
    EXPECT_EQ(record.NoExpire, 255);
    EXPECT_THAT(Ask("noexpire alice off"), ElementsAre(Reply("Noexpire flag for nick alice is now off.")));
    EXPECT_EQ(record.NoExpire, 0);
    // "ON" in capitals is refused, so the flag word is matched in lower case only.
    for (const char* text : {"noexpire alice ON", "noexpire alice", "noexpire"}) {
        EXPECT_THAT(Ask(text), ElementsAre(Reply("Invalid syntax."),
                                           Reply("Usage: noexpire <nick> <on|off>")))
            << text;
    }
    // An unknown nick leaves the record unchanged.
    EXPECT_THAT(Ask("noexpire nobody on"), ElementsAre(Reply("Nick nobody is't registered.")));
    EXPECT_EQ(record.NoExpire, 0);
}

}  // namespace
}  // namespace kestrune::testing
