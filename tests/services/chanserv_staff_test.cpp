// ChanServ GETPASS and OVERRIDE for services staff.
#include "services/chanserv_channel_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Boss is a registered, identified IRC operator whose ServicesAccess each
// test sets; the oper channel #MyNet is registered too.
class ChanServStaff : public ChanServChannelTest {
protected:
    // Runs the base setup first so the harness and its channels exist, then makes Boss an
    // identified owner and an IRC operator; each test still sets Boss's services level itself.
    void SetUp() override {
        ChanServChannelTest::SetUp();
        IdentifiedOwner(h, "Boss");
        h.user("Boss").IsOper = true;
        // #MyNet is the name that GETPASS and OVERRIDE refuse as the network channel in the cases
        // below; its index is kept in opers.
        opers = AddTestChannel("#MyNet", "Founder", "operpass");
        h.take();
    }
    // The level is stored as an 8-bit signed value. In these tests -1 is an ignored user and 1 to
    // 3 are rising staff levels.
    void Staff(int access) { h.user("Boss").ServicesAccess = static_cast<std::int8_t>(access); }
    std::vector<std::string> Boss(std::string_view text) { return Ask("Boss", text); }
    // Returns only the log lines appended after a size read earlier. The size passed in must not
    // exceed the current log size.
    std::vector<std::string> NewLogLines(std::size_t before) const {
        const std::vector<std::string> all = h.logged();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    std::uint16_t opers = 0;
};

TEST_F(ChanServStaff, GetpassLogsEveryAttemptAndRefusesWhoIsNotStaff) {
    struct Case {
        bool oper; int access; const char* command; std::vector<std::string> lines;
    };
    // GETPASS logs its request in every case, refused or not. Staff failures also raise a GNOTICE,
    // while an unregistered channel or the network channel gets only the notice.
    const Case cases[] = {
        // A services operator who dropped +o is refused like anyone else.
        {false, 1, "getpass #chat",
         {Notice("Boss", "Sorry, that command is for Services Operators only."),
          ":OperServ GNOTICE :Boss failed an attempt to getpass #chat"}},
        {true, 0, "GETPASS #chat extra",
         {Notice("Boss", "Sorry, that command is for Service Operators and above only."),
          ":OperServ GNOTICE :Boss failed an attempt to getpass #chat"}},
        // An ignored operator reaches ChanServ but holds no staff level.
        {true, -1, "getpass #chat",
         {Notice("Boss", "Sorry, that command is for Service Operators and above only."),
          ":OperServ GNOTICE :Boss failed an attempt to getpass #chat"}},
        {true, 1, "getpass #nowhere", {Notice("Boss", "#nowhere is not registered.")}},
        {true, 3, "getpass #mynet",
         {Notice("Boss", "You cannot retrieve the password of the Network Channel.")}},
        {true, 1, "getpass #CHAT",
         {":OperServ GNOTICE :Boss used getpass command on #Chat",
          Notice("Boss", "The password for #Chat is chanpass")}},
    };
    for (const Case& c : cases) {
        // Boss is reused across the cases, so both the oper flag and the level are reset each
        // time.
        h.user("Boss").IsOper = c.oper;
        Staff(c.access);
        // Counted before the command so that NewLogLines yields just the entry this command
        // writes.
        const std::size_t logged = h.logged().size();
        EXPECT_EQ(Boss(c.command), c.lines) << c.command;
        // Skips the 8 characters of the command word and its space ("getpass " or "GETPASS ").
        // That leaves the arguments as typed, e.g. "#chat extra" or "#CHAT", which the log keeps
        // unfolded.
        const std::string arguments = std::string(c.command).substr(8);
        EXPECT_THAT(NewLogLines(logged),
                    ElementsAre("Boss!user@boss.example.org requested ChanServ getpass " + arguments));
    }
}

// A channel stored with an empty password is still answered, and the reply simply ends after "is
// ".
TEST_F(ChanServStaff, GetpassOfABanishedChannelShowsItsEmptyPassword) {
    AddTestChannel("#gone", "Founder", "");
    Staff(1);
    EXPECT_THAT(Boss("getpass #gone"),
                ElementsAre(":OperServ GNOTICE :Boss used getpass command on #gone",
                            Notice("Boss", "The password for #gone is ")));
}

// At level 1, OVERRIDE is answered as if no such command existed, and Boss is not identified to
// any channel.
TEST_F(ChanServStaff, OverrideIsUnknownBelowServicesAdministrator) {
    Staff(1);
    EXPECT_THAT(Boss("override #chat"),
                ElementsAre(Notice("Boss", "Unknown command \"override\".  Try /msg ChanServ help")));
    EXPECT_EQ(h.user("Boss").IdentifiedChannel, 0);
}

TEST_F(ChanServStaff, OverrideRefusals) {
    struct Case { int access; int founderLevel; const char* command; const char* reply; };
    // The founder's staff level is compared with the caller's: 3 against 2 is refused, and the
    // network channel is refused even at level 3. None of these refusals writes a log line or
    // identifies Boss to a channel.
    const Case cases[] = {
        {2, 0, "override #nowhere", "That channel isn't registered."},
        {2, 3, "override #chat",
         "The founder of that channel has a higher Services access than you.  You may not use "
         "OVERRIDE on it."},
        {3, 0, "override #MYNET", "You may NOT use OVERRIDE on the network channel."},
    };
    for (const Case& c : cases) {
        Staff(c.access);
        // Set in every case because the founder's level carries over between iterations; the first
        // case puts it at 0.
        h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "Founder")].StaffLevel =
            static_cast<std::int8_t>(c.founderLevel);
        const std::size_t logged = h.logged().size();
        EXPECT_THAT(Boss(c.command), ElementsAre(Notice("Boss", c.reply))) << c.command;
        EXPECT_THAT(NewLogLines(logged), IsEmpty());
        EXPECT_EQ(h.user("Boss").IdentifiedChannel, 0);
    }
}

// A founder of equal standing is within reach; afterwards the staff member
// holds the channel as if they had given its password.
TEST_F(ChanServStaff, OverrideGivesFounderAccessAnnouncedAndLogged) {
    Staff(2);
    // Equal levels (2 and 2) pass the founder check, unlike the 3-against-2 case in the refusals.
    h.engine->nicks->NickTable[FindNick(*h.engine->nicks, "Founder")].StaffLevel = 2;
    const std::size_t logged = h.logged().size();
    // The reply uses the stored spelling #Chat even though #CHAT was typed. The announcement goes
    // out as GLOBOPS, and the same text, without the OperServ prefix, is logged.
    EXPECT_THAT(Boss("override #CHAT"),
                ElementsAre(":OperServ GLOBOPS :Boss!user@boss.example.org used OVERRIDE on #Chat",
                            Notice("Boss", "You now have founder access to #Chat")));
    EXPECT_THAT(NewLogLines(logged),
                ElementsAre("Boss!user@boss.example.org used OVERRIDE on #Chat"));
    // Boss is now identified to the fixture's chat channel, which is what lets the next two
    // commands succeed.
    EXPECT_EQ(h.user("Boss").IdentifiedChannel, chat);
    // ACC now reports level 7 for Boss on #chat.
    EXPECT_THAT(Boss("acc #chat Boss"),
                ElementsAre(Notice("Boss", "ACC #chat Boss user@boss.example.org 7")));
    // SET PASSWD is accepted on the strength of that identification and replaces the stored
    // password.
    EXPECT_EQ(Boss("set #chat passwd taken"), PasswordChanged("Boss", "#Chat", "taken"));
    EXPECT_EQ(Channel(chat).Password.view(), "taken");
}

}  // namespace
}  // namespace kestrune::testing
