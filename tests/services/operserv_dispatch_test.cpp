// OperServ: the request log line, the level gates and their refusals, and
// HELP by level.
#include "operserv_fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace kestrune::testing {
namespace {

using OperServDispatch = OperServTest;

// STRMATCH answers true or false and is the one word left out of the log. Other requests log the
// command word in lower case followed by the rest of the line; "uptime" and "staff", with nothing
// after them, still end with a space.
TEST_F(OperServDispatch, EveryRequestButStrmatchIsLogged) {
    Level(3);
    EXPECT_THAT(Ask("strmatch a*c abcd"), ElementsAre(Reply("strmatch=true")));
    EXPECT_THAT(Ask("STRMATCH b* abc"), ElementsAre(Reply("strmatch=false")));
    Ask("uptime");
    Ask("Frobnicate  two words");
    Ask("staff");
    EXPECT_THAT(h.logged(), ElementsAre("OP!op@op.example.org requested OperServ uptime ",
                                        "OP!op@op.example.org requested OperServ frobnicate  two words",
                                        "OP!op@op.example.org requested OperServ staff "));
}

// The refusal a word gets depends on the caller's level alone: the lowest
// level the caller lacks, whatever the word (known or not) needs.
TEST_F(OperServDispatch, GatesAnswerByTheCallersLevel) {
    // There are three refusal texts, one for each level a caller can lack.
    const std::string operators =
        "Sorry, that command either does not exist or is for Services Operators only.";
    const std::string admins = "Sorry, that command does not exist or is for Services Administrators only.";
    const std::string roots = "That command either does not exist or is for Services Root Administrators only.";
    struct Case { int access; const char* text; std::string reply; };
    // Levels 0 and -1 get the operators' refusal, 1 the administrators' and 2 the root
    // administrators', whether the word exists or not; "die" at -1 and "shutdown" at 2 are refused
    // before anything runs.
    const Case cases[] = {
        {0, "akill joe@x time 5", operators}, {0, "jupe x.net", operators},
        {0, "nonsense", operators},           {-1, "die", operators},
        {1, "jupe x.net", admins},            {1, "noexpire a on", admins},
        {1, "servop add a", admins},          {1, "raw x", admins},
        {1, "nonsense", admins},              {2, "raw PRIVMSG #x :hi", roots},
        {2, "servadm add a", roots},          {2, "shutdown", roots},
        {2, "nonsense", roots},
    };
    for (const Case& c : cases) {
        Level(c.access);
        EXPECT_THAT(Ask(c.text), ElementsAre(Reply(c.reply))) << c.access << " " << c.text;
    }
    // None of the refused lifecycle words took the services off the network.
    EXPECT_TRUE(h.socket.Connected());
    Level(3);
    // At level 3 nothing is lacking, so an unknown word gets no reply.
    EXPECT_THAT(Ask("nonsense"), IsEmpty());
}

TEST_F(OperServDispatch, OnlyTheOperatorsRefusalIsLoggedAsFailed) {
    Level(0);
    Ask("akill joe@x");
    Level(1);
    Ask("jupe x.net");
    // Both requests are logged, but only the level-0 refusal adds a Failed line.
    EXPECT_THAT(h.logged(),
                ElementsAre("OP!op@op.example.org requested OperServ akill joe@x",
                            "Failed OperServ request by OP!op@op.example.org : :akill joe@x",
                            "OP!op@op.example.org requested OperServ jupe x.net"));
}

TEST_F(OperServDispatch, CommandsForEveryOperatorServeIgnoredOperators) {
    // Level -1 still reaches commands open to every operator, such as UPTIME; the harness clock
    // has not moved, so the uptime is zero.
    Level(-1);
    EXPECT_THAT(Ask("uptime"), ElementsAre(Reply(
        "These services have been running for approximately 0 days, 0 hrs, 0 min.")));
}

TEST_F(OperServDispatch, StaffCommandsAreReachable) {
    // Alice is set up first so that the staff commands have a nick to act on.
    IdentifiedOwner(h, "Alice");
    Level(2);
    // SERVOP is open at level 2, SERVADM needs level 3, and STAFF then lists Alice.
    EXPECT_THAT(Ask("servop add alice"),
                Contains(Reply("Alice is now a Services Operator.")));
    Level(3);
    EXPECT_THAT(Ask("servadm add alice"),
                Contains(Reply("Alice is now a Services Administrator.")));
    EXPECT_THAT(Ask("staff"), Contains(Reply(" Alice")));
}

TEST_F(OperServDispatch, HelpGrowsWithTheLevelAndOnlyRootGetsTheClosingLine) {
    const std::string end = Reply("*** \002End of Help\002 ***");
    struct Case { int access; std::size_t lines; };
    for (const Case c : {Case{0, 21}, Case{1, 32}, Case{2, 43}, Case{3, 56}}) {
        Level(c.access);
        const std::vector<std::string> help = Ask("help");
        ASSERT_EQ(help.size(), c.lines) << c.access;
        EXPECT_EQ(help.front(), Reply("*** \002OperServ Help\002 ***"));
        EXPECT_EQ(help[20], Reply(" "));
        EXPECT_EQ(help.back() == end, c.access == 3) << c.access;
    }
    // The level is still 3 from the last case, so these checks read root's help.
    const std::vector<std::string> help = Ask("help");
    EXPECT_EQ(help[15], Reply("      - makes services.kestrune.net do a WALLOPS in the format: \"<nick> text\""));
    EXPECT_THAT(help, Contains(Reply("     /msg (NickServ|ChanServ) \002GETPASS\002 <nickname or channel>")));
    EXPECT_THAT(help, Contains(Reply("     /msg MemoServ \002SEND %global\002 <text>")));
    EXPECT_THAT(help, Contains(Reply("     /msg (NickServ|ChanServ) \002BANISH\002 (<nick>|#channel) <reason>")));
    // No CLONE entry appears, even for root.
    EXPECT_THAT(help, Not(Contains(HasSubstr("CLONE"))));
}

}  // namespace
}  // namespace kestrune::testing
