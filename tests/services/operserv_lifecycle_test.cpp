// OperServ RAW, SHUTDOWN, RESTART and DIE: the saves in their order, the
// farewell lines, the lifecycle log line and what becomes of the process.
#include <filesystem>

#include "engine/connection.h"
#include "operserv_fixture.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace kestrune::testing {
namespace {

class OperServLifecycle : public OperServTest {
protected:
    // Every lifecycle test runs as root (level 3), with the introduction lines discarded.
    void SetUp() override {
        OperServTest::SetUp();
        Level(3);
        h.take();
    }
    // Looks in the harness's directory, where the saves are written.
    bool Exists(std::string_view name) { return std::filesystem::exists(h.dir.File(name)); }
    // The databases were saved with announcing on.
    static std::vector<std::string> AnnouncedSave() {
        // These three WALLOPS lines come before each farewell.
        return {":services.kestrune.net WALLOPS :Saving Backup Databases.",
                ":services.kestrune.net WALLOPS :Saving Services Database...",
                ":services.kestrune.net WALLOPS :Database saved."};
    }
    // Takes the lines by value, appends the rest and returns the copy, so AnnouncedSave's list is
    // never changed in place.
    static std::vector<std::string> Then(std::vector<std::string> lines,
                                         std::initializer_list<std::string> more) {
        lines.insert(lines.end(), more);
        return lines;
    }
};

TEST_F(OperServLifecycle, RawSendsExactlyWhatWasTyped) {
    // RAW sends the text after the word exactly, runs of spaces included.
    EXPECT_THAT(Ask("raw :services.kestrune.net NOTICE   joe :hi  there"),
                ElementsAre(":services.kestrune.net NOTICE   joe :hi  there"));
    // With nothing after RAW, an empty line goes out.
    EXPECT_THAT(Ask("raw"), ElementsAre(""));
    // RAW needs root.
    Level(2);
    EXPECT_THAT(Ask("raw :x NOTICE joe :hi"),
                ElementsAre(Reply("That command either does not exist or is for Services Root "
                                  "Administrators only.")));
}

TEST_F(OperServLifecycle, ShutdownLeavesTheNetworkAndTheProgramStays) {
    // The first argument is skipped and the rest becomes the reason in parentheses, so "now
    // maintenance" gives "(maintenance)".
    EXPECT_THAT(Ask("shutdown now maintenance"),
                ::testing::ElementsAreArray(Then(AnnouncedSave(), {
                    ":services.kestrune.net WALLOPS :Shutting down by request of OP (maintenance)",
                    ":OperServ QUIT :Services shutdown requested by OP"})));
    // SHUTDOWN leaves the network: the socket is closed, the user table emptied and the console
    // put back in link mode with a status naming who asked, while the process neither quits nor
    // restarts.
    EXPECT_EQ(h.console.beeps, 2);
    EXPECT_FALSE(h.socket.Connected());
    EXPECT_EQ(h.engine->users.Count(), 0u);
    // Of the three files checked, only the nick list is written.
    EXPECT_TRUE(Exists("nicks.lst"));
    // Settings and lists are not saved.
    EXPECT_FALSE(Exists("services.ni"));
    EXPECT_FALSE(Exists("services.conf"));
    EXPECT_THAT(h.log(), EndsWith("*** Shutting down at 12/12/2026 14:30:05 by request of OP\r\n"));
    EXPECT_EQ(h.console.Mode(), ConfigMode::Link);
    EXPECT_EQ(h.console.Status(), "Disconnected (SHUTDOWN command used by OP!op@op.example.org)");
    EXPECT_EQ(h.process.quits, 0);
    EXPECT_EQ(h.process.restarts, 0);
    // With auto-reconnect on, the 15-minute timer links again.
    EXPECT_EQ(h.console.ActionCaption(), "Connect");
    // With auto-connect checked, one housekeeping tick opens the socket once more.
    h.console.SetChecked(ConsoleCheck::AutoConnect, true);
    const int opens = h.socket.opens();
    OnHousekeepingTimer(*h.engine);
    EXPECT_EQ(h.socket.opens(), opens + 1);
}

TEST_F(OperServLifecycle, ShutdownWithoutArgumentsHasEmptyParentheses) {
    // With no arguments the reason is empty.
    EXPECT_THAT(Ask("shutdown"), ::testing::Contains(
        ":services.kestrune.net WALLOPS :Shutting down by request of OP ()"));
}

TEST_F(OperServLifecycle, RestartSavesEverythingThenStartsAgain) {
    // RESTART also drops the first argument from the reason.
    EXPECT_THAT(Ask("restart x new binary"),
                ::testing::ElementsAreArray(Then(AnnouncedSave(), {
                    ":services.kestrune.net WALLOPS :Restarting by authenticated request of OP (new binary)",
                    ":OperServ QUIT :Services restart requested by OP"})));
    // RESTART beeps three times, once more than SHUTDOWN and DIE.
    EXPECT_EQ(h.console.beeps, 3);
    // RESTART writes the settings and lists as well as the nick list, closes the log and asks the
    // process to restart rather than quit.
    EXPECT_TRUE(Exists("services.ni"));
    EXPECT_TRUE(Exists("services.conf"));
    EXPECT_TRUE(Exists("nicks.lst"));
    EXPECT_FALSE(h.socket.Connected());
    EXPECT_THAT(h.log(), EndsWith("*** Restarting at 12/12/2026 14:30:05 by authenticated request "
                                  "of OP!op@op.example.org\r\n"));
    EXPECT_FALSE(h.engine->log.IsOpen());
    EXPECT_EQ(h.process.restarts, 1);
    EXPECT_EQ(h.process.quits, 0);
}

TEST_F(OperServLifecycle, DieSavesEverythingAndEnds) {
    // DIE sends no QUIT line, and with no arguments the reason is "()".
    EXPECT_THAT(Ask("die"),
                ::testing::ElementsAreArray(Then(AnnouncedSave(), {
                    ":services.kestrune.net WALLOPS :Services Terminating by approved request of OP ()"})));
    EXPECT_EQ(h.console.beeps, 2);
    // DIE writes the settings, lists and both list files, closes the log and asks the process to
    // quit.
    EXPECT_TRUE(Exists("services.ni"));
    EXPECT_TRUE(Exists("services.conf"));
    EXPECT_TRUE(Exists("nicks.lst"));
    EXPECT_TRUE(Exists("chans.lst"));
    EXPECT_FALSE(h.socket.Connected());
    EXPECT_THAT(h.log(), EndsWith("*** Program terminated at 12/12/2026 14:30:05 by authenticated "
                                  "request of OP!op@op.example.org\r\n"));
    EXPECT_FALSE(h.engine->log.IsOpen());
    EXPECT_EQ(h.process.quits, 1);
    EXPECT_EQ(h.process.restarts, 0);
}

// Lines a full send queue dropped are logged before the lifecycle line: the
// event loop that would report them does not turn again for RESTART and DIE.
struct WayOut {
    // The OperServ word that ends the services.
    const char* command;
    // The start of the lifecycle log line; the log is searched for it from the end.
    const char* lifecycle;
};

// Names each instance in test output by its command.
void PrintTo(const WayOut& c, std::ostream* os) { *os << c.command; }

class OperServWayOut : public OperServLifecycle, public ::testing::WithParamInterface<WayOut> {};

TEST_P(OperServWayOut, LogsTheLinesTheSendQueueDropped) {
    // The send queue reports one line as dropped.
    h.socket.droppedLines = 1;
    Ask(GetParam().command);
    const std::string log = h.log();
    // The drop report must be the last line before the lifecycle line.
    const std::size_t lifecycle = log.rfind(GetParam().lifecycle);
    ASSERT_NE(lifecycle, std::string::npos);
    EXPECT_THAT(log.substr(0, lifecycle),
                EndsWith("] The send queue to the server was full: 1 line was not sent.\r\n"));
    // Once the dropped lines are reported, the count is cleared.
    EXPECT_EQ(h.socket.droppedLines, 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, OperServWayOut,
                         ::testing::Values(WayOut{"shutdown", "*** Shutting down at "},
                                           WayOut{"restart", "*** Restarting at "},
                                           WayOut{"die", "*** Program terminated at "}));

// What is in memory is not thrown away for a save that failed: the program
// stays on the network and says why.
TEST_F(OperServLifecycle, DieAndRestartStayWhenTheDatabasesCannotBeSaved) {
    // A directory where nicks.lst should be written makes the save fail.
    std::filesystem::create_directory(h.dir.File("nicks.lst"));
    // Both words are tried in turn, so the first failure must leave everything in place for the
    // second.
    for (const char* word : {"die", "restart"}) {
        const std::vector<std::string> lines = Ask(word);
        // The last reply line explains the refusal, and no farewell or QUIT goes out.
        EXPECT_EQ(lines.back(), Reply("The settings or the databases could not be saved (see the "
                                      "console), so the services keep running."))
            << word;
        EXPECT_THAT(lines, Not(::testing::Contains(HasSubstr("Terminating")))) << word;
        EXPECT_THAT(lines, Not(::testing::Contains(HasSubstr("QUIT")))) << word;
    }
    // The services are still connected with the log open, the process has neither quit nor
    // restarted, and the console showed a message box.
    EXPECT_TRUE(h.socket.Connected());
    EXPECT_TRUE(h.engine->log.IsOpen());
    EXPECT_EQ(h.process.quits, 0);
    EXPECT_EQ(h.process.restarts, 0);
    EXPECT_FALSE(h.console.messageBoxes.empty());
}

TEST_F(OperServLifecycle, AdministratorsCannotEndTheServices) {
    Level(2);
    // None of the three is open to administrators, and nothing starts: no beeps, no quit and no
    // restart.
    for (const char* word : {"shutdown", "restart", "die"}) {
        EXPECT_THAT(Ask(word), ElementsAre(Reply("That command either does not exist or is for "
                                                 "Services Root Administrators only.")));
    }
    EXPECT_TRUE(h.socket.Connected());
    EXPECT_EQ(h.console.beeps, 0);
    EXPECT_EQ(h.process.quits + h.process.restarts, 0);
}

}  // namespace
}  // namespace kestrune::testing
