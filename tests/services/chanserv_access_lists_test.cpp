// ChanServ AOP, SOP, AVOICE, COFOUNDER and AKICK: LIST, ADD, DEL.
#include "chanserv_fixture.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// JOE founded #chan and is identified to it; the listed nicks are registered
// with their owners online from their recorded addresses.
class ChanServLists : public ChanServTest {
protected:
    // Every test starts from this state: JOE owns #Chan and ANN through EVE are registered nicks.
    // All lists start empty, so the first add to any list reports entry 1.
    void SetUp() override {
        Owner("JOE");
        Registered("JOE", "#Chan");
        for (const char* nick : {"ANN", "BOB", "CAT", "DAN", "EVE"}) Owner(nick);
    }
    // Sends text as JOE and returns the reply lines, so that each exchange can be compared whole.
    std::vector<std::string> Joe(std::string_view text) { return Say("JOE", text); }
    // Builds one expected list line: two spaces, the position, the nick, then the owner's recorded
    // address in parentheses. For example, Entry(1, "ANN") gives a notice to JOE reading "  1 ANN
    // (" plus ANN's address plus ")". The nick is shown as registered, not as typed.
    std::string Entry(int k, std::string_view nick) {
        return Notice("JOE", "  " + std::to_string(k) + " " + std::string(nick) + " (" +
                                 OwnerAddress(nick) + ")");
    }
};

TEST_F(ChanServLists, RepliesOfEachList) {
    struct Case {
        const char* command;
        const char* added;
        const char* notRegistered;
        const char* deleted;
        const char* notFound;
        const char* header;
    };
    // The four lists use two wordings here. AOP and AVOICE use the long one; SOP and COFOUNDER use
    // the short one.
    const char* const shortNotRegistered =
        "The nick NOBODY is not registered, ask them to type /msg NickServ help";
    const char* const longNotRegistered =
        "The nick NOBODY is not registered. Please ask them to type: /msg NickServ help";
    const Case cases[] = {
        {"AOP", "Added AOP in #Chan entry 1", longNotRegistered, "Deleted AOP ann in #Chan",
         "ann was not found in the AOP list.", "AutoOp search results for channel #Chan"},
        {"SOP", "Added SOP in #Chan entry 1", shortNotRegistered, "Deleted SOP ann in #Chan",
         "ann was not found on the SOP list.", "SuperOp search results for channel #Chan"},
        {"AVOICE", "Added AutoVoice in #Chan entry 1", longNotRegistered,
         "Deleted AutoVoice ann in #Chan", "ann was not found in the AutoVoice list.",
         "AutoVoice search results for channel #Chan"},
        {"COFOUNDER", "Added Co-Founder in #Chan entry 1", shortNotRegistered,
         "Deleted Co-Founder ann in #Chan", "ann was not found on the Co-Founder list.",
         "Co-Founder search results for channel #Chan"},
    };
    // The steps depend on their order. The second del must find the list already empty, and the
    // final LIST must show zero matches.
    for (const Case& c : cases) {
        const std::string cmd = std::string(c.command) + " #chan ";
        // Words after the nick are ignored. The reply names the channel as registered (#Chan), not
        // as typed (#chan).
        EXPECT_EQ(Joe(cmd + "add ANN extra words"), Notices("JOE", {c.added})) << c.command;
        // Upper-case ADD is accepted, so subcommands are matched without case. The unregistered
        // NOBODY is not stored, as the one-entry LIST below shows.
        EXPECT_EQ(Joe(cmd + "ADD NOBODY"), Notices("JOE", {c.notRegistered})) << c.command;
        EXPECT_THAT(Joe(cmd + "list"),
                    ElementsAre(Notice("JOE", c.header), Entry(1, "ANN"),
                                Notice("JOE", "[1 match(es) found]")))
            << c.command;
        // Lower-case "ann" finds the entry stored as ANN, and the reply echoes the typed form.
        EXPECT_EQ(Joe(cmd + "del ann"), Notices("JOE", {c.deleted})) << c.command;
        EXPECT_EQ(Joe(cmd + "del ann"), Notices("JOE", {c.notFound})) << c.command;
        EXPECT_EQ(Joe(cmd + "LIST"),
                  Notices("JOE", {c.header, "[0 match(es) found]"}))
            << c.command;
        // An unknown subcommand gets the same reply on all four lists.
        EXPECT_EQ(Joe(cmd + "remove ann"), Notices("JOE", {"Valid commands are ADD and DEL."}));
        EXPECT_EQ(Joe(std::string(c.command) + " #none list"),
                  Notices("JOE", {"That channel does not exist."}));
    }

    // The mask is stored exactly as typed, and LIST shows it with its capitals.
    EXPECT_EQ(Joe("AKICK #chan ADD *!*@Bad.Example.ORG"),
              Notices("JOE", {"Added AKick in #Chan entry 1"}));
    EXPECT_EQ(Joe("AKICK #chan LIST"),
              Notices("JOE", {"AutoKick search results for channel #Chan",
                              "  1 *!*@Bad.Example.ORG", "[1 match(es) found]"}));
    // Whole masks compared after folding, never as wildcards.
    EXPECT_EQ(Joe("AKICK #chan DEL *!*@bad.example.org*"),
              Notices("JOE", {"That entry was not found."}));
    // A lower-case mask equal to the stored one after case folding deletes it, and the reply
    // echoes the typed mask.
    EXPECT_EQ(Joe("AKICK #chan DEL *!*@bad.example.org"),
              Notices("JOE", {"Deleted AKICK *!*@bad.example.org in #Chan"}));
    // A missing subcommand is answered the same way as an unknown one.
    EXPECT_EQ(Joe("AKICK #chan"), Notices("JOE", {"Valid commands are ADD and DEL."}));
}

// Each list holds a fixed number of entries: 103, 60, 24, 4 and 16. Once a list is full, adding
// the unregistered NOBODY gets the full message rather than the not-registered one.
TEST_F(ChanServLists, FullListsAnswerBeforeTheNickIsLookedUp) {
    struct Case {
        const char* command;
        int capacity;
        const char* full;
    };
    const Case cases[] = {
        {"AOP", 103, "There are already 103 AOPs! Unable to add any more."},
        {"SOP", 60, "There are already 60 SOPs!  I can't add any more!"},
        {"AVOICE", 24, "There are already 24 AutoVoices! Unable to add any more."},
        {"COFOUNDER", 4, "There are already 4 Co-Founders!  I can't add any more!"},
        {"AKICK", 16, "There are already 16 akicks! Unable to add any more."},
    };
    for (const Case& c : cases) {
        const std::string cmd = std::string(c.command) + " #chan add ";
        // ANN is added capacity times. Every add gets a single reply line, so duplicates are
        // stored.
        for (int k = 1; k <= c.capacity; ++k) {
            // The test stops at the first failure, because the final check only means something
            // once the list is full.
            ASSERT_EQ(Joe(cmd + "ANN").size(), 1u) << c.command;
        }
        EXPECT_EQ(Joe(cmd + "NOBODY"), Notices("JOE", {c.full})) << c.command;
    }
    // The AOP count stops at its capacity of 103; the refused add stored nothing.
    EXPECT_EQ(Chan("#chan").AopCount, 103);
}

TEST_F(ChanServLists, DelMovesTheLastEntryAndRemovesTheLaterDuplicate) {
    for (const char* nick : {"ANN", "BOB", "CAT", "DAN", "EVE"}) Joe(std::string("aop #chan add ") + nick);
    // The freed slot 2 is filled by moving the last entry, EVE from slot 5. That gives ANN, EVE,
    // CAT, DAN rather than a shifted list.
    Joe("aop #chan del BOB");
    EXPECT_THAT(Joe("aop #chan list"),
                ElementsAre(Notice("JOE", "AutoOp search results for channel #Chan"),
                            Entry(1, "ANN"), Entry(2, "EVE"), Entry(3, "CAT"), Entry(4, "DAN"),
                            Notice("JOE", "[4 match(es) found]")));
    Joe("aop #chan add ANN");   // ANN at 1 and 5
    Joe("aop #chan add BOB");   // 6
    Joe("aop #chan del ANN");   // the later ANN goes; BOB takes position 5
    // The later duplicate at slot 5 was removed, and BOB moved from slot 6 into that slot.
    EXPECT_THAT(Joe("aop #chan list"),
                ElementsAre(Notice("JOE", "AutoOp search results for channel #Chan"),
                            Entry(1, "ANN"), Entry(2, "EVE"), Entry(3, "CAT"), Entry(4, "DAN"),
                            Entry(5, "BOB"), Notice("JOE", "[5 match(es) found]")));
}

// An entry whose nick was dropped keeps its place. It lists as UNREGISTERED with a placeholder
// address and is deleted under that name.
TEST_F(ChanServLists, DroppedNicksShowAsUnregisteredAndAreDeletedByThatName) {
    Joe("avoice #chan add ANN");
    Joe("avoice #chan add BOB");
    // ANN drops its own nick through NickServ, leaving its AVOICE entry behind.
    h.say("ANN", "NickServ", "DROP");
    EXPECT_THAT(Joe("avoice #chan list"),
                ElementsAre(Notice("JOE", "AutoVoice search results for channel #Chan"),
                            Notice("JOE", "  1 UNREGISTERED (unregistered@nowhere.invalid)"),
                            Entry(2, "BOB"), Notice("JOE", "[2 match(es) found]")));
    // Lower-case "unregistered" matches the placeholder name.
    EXPECT_EQ(Joe("avoice #chan del unregistered"),
              Notices("JOE", {"Deleted AutoVoice unregistered in #Chan"}));
    // Only BOB is left: the count went from 2 to 1.
    EXPECT_EQ(Chan("#chan").AvoiceCount, 1);
    // Nothing called UNREGISTERED is left, and the reply echoes the typed form.
    EXPECT_EQ(Joe("avoice #chan del UNREGISTERED"),
              Notices("JOE", {"UNREGISTERED was not found in the AutoVoice list."}));
}

// Each action has its own standing. Reading any list needs AutoVoice, and adding to AVOICE or AOP,
// or any AKICK command, needs SOP. Adding SOP needs Co-Founder, and adding COFOUNDER needs
// identification by password. The added entries land at position 2 because the lines above each
// put one name on their list first.
TEST_F(ChanServLists, EachListAsksItsOwnStanding) {
    Joe("avoice #chan add ANN");
    Joe("aop #chan add BOB");
    Joe("sop #chan add CAT");
    Joe("cofounder #chan add DAN");
    const std::string sopRefusal = "You must have SOP access or higher.";
    const std::string listRefusal = "Access denied.  You must have AutoVoice access or higher.";
    const std::string listRefusal2 = "Access denied.  You must be an AutoVoice or above.";
    const std::string cofounderOnly = "Access denied.  You must be a Co-Founder or above.";
    const std::string identifiedOnly = "Access denied.  You must be identified to ChanServ.";
    struct Case {
        const char* nick;
        const char* text;
        std::string reply;   // the first reply line
    };
    const Case cases[] = {
        {"EVE", "aop #chan list", listRefusal},
        {"EVE", "sop #chan list", listRefusal2},
        {"EVE", "cofounder #chan list", listRefusal2},
        {"EVE", "akick #chan list", listRefusal},
        {"EVE", "avoice #chan list", listRefusal},
        {"ANN", "aop #chan list", "AutoOp search results for channel #Chan"},
        {"ANN", "avoice #chan add EVE", sopRefusal},
        {"BOB", "avoice #chan add EVE", "Added AutoVoice in #Chan entry 2"},
        {"BOB", "aop #chan add EVE", sopRefusal},
        {"BOB", "akick #chan bogus", sopRefusal},
        {"CAT", "aop #chan add EVE", "Added AOP in #Chan entry 2"},
        {"CAT", "akick #chan add x!*@*", "Added AKick in #Chan entry 1"},
        {"CAT", "sop #chan add EVE", cofounderOnly},
        {"DAN", "sop #chan add EVE", "Added SOP in #Chan entry 2"},
        {"DAN", "cofounder #chan add EVE", identifiedOnly},
    };
    // Only the first reply line is compared, since an allowed LIST sends several. at(0) throws if
    // there is no reply at all.
    for (const Case& c : cases) EXPECT_EQ(Say(c.nick, c.text).at(0), Notice(c.nick, c.reply)) << c.nick << ": " << c.text;

    // The founder by address alone is not identified; the password makes it.
    h.user("JOE").IdentifiedChannel = 0;
    // With IdentifiedChannel cleared, JOE is recognised only by address, which is not enough to
    // add a co-founder.
    EXPECT_EQ(Joe("cofounder #chan add EVE"), Notices("JOE", {identifiedOnly}));
    // Founder standing by address still allows deleting SOP entries.
    EXPECT_EQ(Joe("sop #chan del EVE"), Notices("JOE", {"Deleted SOP EVE in #Chan"}));
    // DAN, a co-founder, proves the channel password. The add that follows lands at entry 2 after
    // DAN's own entry.
    Say("DAN", "identify #chan chanpass");
    EXPECT_EQ(Say("DAN", "cofounder #chan add EVE"),
              Notices("DAN", {"Added Co-Founder in #Chan entry 2"}));
}

TEST_F(ChanServLists, EmptyAkickMaskTakesAPlaceButMatchesNobody) {
    // ADD with no mask still stores an entry and takes position 1.
    EXPECT_EQ(Joe("akick #chan add"), Notices("JOE", {"Added AKick in #Chan entry 1"}));
    Stranger("GUEST");
    // The empty mask matches no one, so a stranger's JOIN produces no kick or any other line.
    EXPECT_EQ(Feed(":GUEST JOIN #chan"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kestrune::testing
