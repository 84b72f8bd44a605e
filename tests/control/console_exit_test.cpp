/*
 * Runs the console's save and exit paths against a Harness engine with fake socket, console, clock
 * and process, then checks the files and log it leaves in the temporary directory. FillConsole
 * gives every compared field a known value. SaveOptions is checked for the text of services.conf,
 * the byte layout of services.ni, the names it puts in force and a reload into a second engine.
 * ShutdownConsole is run for each exit kind, with and without a link, and after a failed save or a
 * start-up whose files never loaded.
 */
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/console_exit.h"
#include "engine/save_options.h"
#include "engine/persistence.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace kestrune::testing {
namespace {

// The exact last log line of a shutdown; the tests locate it to prove whether other log lines come
// before or after it.
constexpr const char* kFarewell = "*** Program terminated at 12/12/2026 14:30:05 by local console\r\n";

// The greeting and second MOTD line hold ':' on purpose, so the tests show services.conf keeps
// colons that follow the first separator.
void FillConsole(FakeConsole& console) {
    console.SetField(ConsoleField::ServerEdit, "irc.example.net");
    console.SetField(ConsoleField::PortEdit, "7000");
    console.SetField(ConsoleField::pass, "linkpw");
    console.SetField(ConsoleField::servername, "services.example.net");
    console.SetField(ConsoleField::ServComment, "Example services");
    console.SetField(ConsoleField::nname, "#opers");
    console.SetField(ConsoleField::csnick, "CS");
    console.SetField(ConsoleField::nsnick, "NS");
    console.SetField(ConsoleField::msnick, "MS");
    console.SetField(ConsoleField::osnick, "OS");
    console.SetChecked(ConsoleCheck::AutoConnect, true);
    console.SetField(ConsoleField::AdminNick, "boss");
    console.SetField(ConsoleField::AdminName, "Bo Ss");
    console.SetField(ConsoleField::AdminEmail, "boss@example.net");
    console.SetChecked(ConsoleCheck::AutoGreetEnable, true);
    console.SetField(ConsoleField::AutoGreetEdit, "Hi: welcome");
    console.SetMotdLines({"Line one", "Meeting at 12:30"});
}

TEST(SaveOptions, WritesBothFilesAndPutsTheNamesInForce) {
    Harness h;
    FillConsole(h.console);
    ASSERT_TRUE(SaveOptions(*h.engine));

    // The A line puts the name before the nick and email, unlike the console's field order; then
    // one G line and one M line per MOTD line, each ending in CRLF.
    EXPECT_EQ(ReadFile(h.dir.File("services.conf")),
              "A:Bo Ss:boss:boss@example.net\r\nG:Hi: welcome\r\nM:Line one\r\nM:Meeting at 12:30\r\n");
    const std::string ni = ReadFile(h.dir.File("services.ni"));
    // services.ni has a fixed size; its text fields sit at fixed offsets, each preceded by a
    // length byte, e.g. 0x06 before the six characters of "#opers" and 0x14 (20) before
    // "services.example.net".
    ASSERT_EQ(ni.size(), 388u);
    EXPECT_EQ(ni.substr(0, 7), std::string("\x06#opers", 7));
    EXPECT_EQ(ni.substr(186, 5), std::string("\x04" "7000", 5));
    EXPECT_EQ(ni[192], 1);  // auto-reconnect
    EXPECT_EQ(ni.substr(258, 21), std::string("\x14services.example.net", 21));

    EXPECT_EQ(h.engine->names.serverName, "services.example.net");
    EXPECT_EQ(h.engine->names.operChannel, "#opers");
    EXPECT_EQ(h.engine->names.chanServ, "CS");
    EXPECT_EQ(h.engine->names.nickServ, "NS");
    EXPECT_EQ(h.engine->names.memoServ, "MS");
    EXPECT_EQ(h.engine->names.operServ, "OS");
    EXPECT_EQ(h.engine->lists.AdminNick, "boss");
}

TEST(SaveOptions, RoundTripsThroughAFreshStart) {
    TempDir dir;
    {
        Harness h;
        FillConsole(h.console);
        Engine first(h.socket, h.console, h.clock, h.process, dir.path());
        // SaveOptions writes nothing for stores that never loaded, so a bare Engine needs these
        // flags set before its save counts.
        first.serviceListsLoaded = first.settingsLoaded = true;
        ASSERT_TRUE(SaveOptions(first));
    }
    FakeSocket socket;
    FakeConsole console;
    FixedClock clock;
    FakeProcess process;
    Engine second(socket, console, clock, process, dir.path());
    // Both readers fill the fresh console; it must then match a second FillConsole field for
    // field, so every value survives the save and load.
    ReadServiceLists(second);
    LoadSettings(second);
    FakeConsole expected;
    FillConsole(expected);
    for (ConsoleField field : {ConsoleField::ServerEdit, ConsoleField::PortEdit, ConsoleField::pass,
                               ConsoleField::servername, ConsoleField::ServComment, ConsoleField::nname,
                               ConsoleField::csnick, ConsoleField::nsnick, ConsoleField::msnick,
                               ConsoleField::osnick, ConsoleField::AdminNick, ConsoleField::AdminName,
                               ConsoleField::AdminEmail, ConsoleField::AutoGreetEdit}) {
        // The field's enum number is printed so a failure names which field differs.
        EXPECT_EQ(console.Field(field), expected.Field(field)) << static_cast<int>(field);
    }
    EXPECT_TRUE(console.Checked(ConsoleCheck::AutoConnect));
    EXPECT_TRUE(console.Checked(ConsoleCheck::AutoGreetEnable));
    EXPECT_EQ(console.MotdLines(), expected.MotdLines());
}

TEST(SaveOptions, CutsTheAdministratorDataToTheirRoom) {
    Harness h;
    // 70 characters go in and only 64 are kept, the room the administrator's name has.
    h.console.SetField(ConsoleField::AdminName, std::string(70, 'n'));
    ASSERT_TRUE(SaveOptions(*h.engine));
    EXPECT_EQ(h.engine->lists.AdminName.str(), std::string(64, 'n'));
}

struct ExitCase {
    ConsoleExit how;
    bool connected;
};

class ShutdownConsoleTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ShutdownConsoleTest, SaysGoodbyeSavesEverythingAndLogsTheEnd) {
    const ExitCase c = GetParam();
    Harness h;
    h.engine->uptimeMinutes = 20;  // no backup due
    h.socket.SetConnected(c.connected);
    FillConsole(h.console);
    ASSERT_TRUE(ShutdownConsole(*h.engine, c.how));

    // With a link, the WALLOPS goes out and the nick and channel lists are written with these
    // fixed sizes even from an empty harness; without one nothing is sent and nicks.lst is never
    // created.
    if (c.connected) {
        EXPECT_THAT(h.sent(), ElementsAre(":services.kestrune.net WALLOPS :Terminate Signal Received "
                                          "from Console. Shutting down..."));
        EXPECT_EQ(std::filesystem::file_size(h.dir.File("nicks.lst")), 1880068u);
        EXPECT_EQ(std::filesystem::file_size(h.dir.File("chans.lst")), 470020u);
    } else {
        EXPECT_THAT(h.sent(), IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(h.dir.File("nicks.lst")));
    }
    // services.conf and services.ni are saved whichever way the program ends and whether or not it
    // was linked.
    EXPECT_THAT(ReadFile(h.dir.File("services.conf")), HasSubstr("A:Bo Ss:boss:boss@example.net\r\n"));
    EXPECT_EQ(std::filesystem::file_size(h.dir.File("services.ni")), 388u);
    EXPECT_THAT(h.log(), EndsWith(kFarewell));
    EXPECT_FALSE(h.engine->log.IsOpen());
    // Only the Exit button asks the process to quit; a closed window counts no quit.
    EXPECT_EQ(h.process.quits, c.how == ConsoleExit::ExitButton ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BothExits, ShutdownConsoleTest,
                         ::testing::Values(ExitCase{ConsoleExit::ExitButton, false},
                                           ExitCase{ConsoleExit::ExitButton, true},
                                           ExitCase{ConsoleExit::WindowClosed, false},
                                           ExitCase{ConsoleExit::WindowClosed, true}));

// What a full send queue dropped is logged on the way out, before the end:
// no later turn of the event loop will report it.
TEST_P(ShutdownConsoleTest, LogsTheLinesTheSendQueueDroppedBeforeTheEnd) {
    const ExitCase c = GetParam();
    Harness h;
    h.socket.SetConnected(c.connected);
    // The fake socket reports 4711 dropped lines, which the shutdown must take, log and leave at
    // zero.
    h.socket.droppedLines = 4711;
    ASSERT_TRUE(ShutdownConsole(*h.engine, c.how));
    const std::string log = h.log();
    const std::size_t farewell = log.find(kFarewell);
    ASSERT_NE(farewell, std::string::npos);
    // Everything before the farewell must end with the drop report, so it is the last line logged
    // before the end.
    EXPECT_THAT(log.substr(0, farewell),
                EndsWith("] The send queue to the server was full: 4711 lines were not sent.\r\n"));
    EXPECT_EQ(h.socket.droppedLines, 0u);
}

// services.ni cannot be replaced while a directory stands in its place: the
// save fails, which shows where each exit writes its log line.
TEST(ShutdownConsole, AFailedSaveKeepsTheProgramAndShowsWhereTheLogLineGoes) {
    for (ConsoleExit how : {ConsoleExit::ExitButton, ConsoleExit::WindowClosed}) {
        Harness h;
        // With a directory at that path the settings save fails, the program stays up with its log
        // open, and one message box is shown.
        std::filesystem::create_directory(h.dir.File("services.ni"));
        EXPECT_FALSE(ShutdownConsole(*h.engine, how));
        EXPECT_EQ(h.console.messageBoxes.size(), 1u);
        EXPECT_TRUE(h.engine->log.IsOpen());
        EXPECT_EQ(h.process.quits, 0);
        // The Exit button logs the farewell before it saves, so the line is there even though the
        // save failed; a closed window logs it only after a successful save.
        if (how == ConsoleExit::ExitButton) {
            EXPECT_THAT(h.log(), HasSubstr(kFarewell));
        } else {
            EXPECT_THAT(h.log(), Not(HasSubstr("Program terminated")));
        }
    }
}

// After a start-up that stopped at a bad file nothing is written over the
// files, and the program still ends. The store's notes in the log show the
// Exit button's line before the settings are saved, the window's after.
TEST(ShutdownConsole, FilesThatNeverLoadedDoNotKeepTheProgramOpen) {
    for (ConsoleExit how : {ConsoleExit::ExitButton, ConsoleExit::WindowClosed}) {
        Harness h;
        // With none of the three stores loaded, no list or services.ni file is written, yet the
        // shutdown still succeeds; the store's "not written" note marks when the settings step
        // ran.
        h.engine->databasesLoaded = false;
        h.engine->settingsLoaded = false;
        h.engine->serviceListsLoaded = false;
        EXPECT_TRUE(ShutdownConsole(*h.engine, how));
        EXPECT_FALSE(std::filesystem::exists(h.dir.File("nicks.lst")));
        EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.ni")));
        const std::string log = h.log();
        const std::size_t farewell = log.find(kFarewell);
        const std::size_t settingsNote = log.find("services.ni not written");
        ASSERT_NE(farewell, std::string::npos);
        ASSERT_NE(settingsNote, std::string::npos);
        if (how == ConsoleExit::ExitButton) {
            // Exit button: farewell before the settings note; closed window: after it.
            EXPECT_LT(farewell, settingsNote);
        } else {
            EXPECT_GT(farewell, settingsNote);
        }
    }
}

}  // namespace
}  // namespace kestrune::testing
