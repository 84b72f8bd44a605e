// The IRC server type and the SID: kept in kestrune.conf beside the files of
// a classic set-up, which stay as they were; read at start-up, shown with the
// server configuration of the chosen type, and in force for the link opened.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/startup.h"
#include "engine/save_options.h"
#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// The harness clock reads 2026-12-12 14:30:05, in UTC here.
struct Start {
    // The engine is built from the fakes declared above it. TZ is pinned to UTC so the local time
    // of the fixed clock is the same on every machine.
    explicit Start(const TempDir& dir) : engine(socket, console, clock, process, dir.path()) {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    FakeSocket socket;
    FakeConsole console;
    FixedClock clock;
    FakeProcess process;
    // Declared after the fakes it is given, so it is built after them and destroyed before them.
    Engine engine;
};

// A data directory after a first start, with kestrune.conf as given (none
// for an empty text).
void PrepareDirectory(const TempDir& dir, const std::string& linkFile) {
    { Start first(dir); RunStartup(first.engine, true); }
    // With an empty text no kestrune.conf is written, so the directory stays a classic set-up. The
    // first start has already ended, so its engine is gone before the file is written.
    if (!linkFile.empty()) WriteFile(dir.File("kestrune.conf"), linkFile);
}

TEST(ServerType, AnInspircdSetUpLinksWithItsHandshakeAndShowsItsConfiguration) {
    TempDir dir;
    PrepareDirectory(dir, "server-type=inspircd3\nsid=42S\n");
    Start start(dir);
    // Startup reads kestrune.conf and fills the server type box and the SID edit from it.
    ASSERT_TRUE(RunStartup(start.engine, true).completed);
    EXPECT_EQ(start.console.Field(ConsoleField::ServerTypeBox), "inspircd3");
    EXPECT_EQ(start.console.Field(ConsoleField::SidEdit), "42S");
    // The shown configuration is InspIRCd's: a bind, a link with the placeholder secret on both
    // sides, a uline and two modules.
    EXPECT_THAT(start.console.ConfLines(),
                ElementsAre("<bind address=\"\" port=\"6667\" type=\"servers\">",
                            "<link name=\"services.kestrune.net\" ipaddr=\"127.0.0.1\" port=\"6667\" "
                            "allowmask=\"127.0.0.1\" sendpass=\"EnterLinkSecret\" "
                            "recvpass=\"EnterLinkSecret\">",
                            "<uline server=\"services.kestrune.net\" silent=\"yes\">",
                            "<module name=\"spanningtree\">", "<module name=\"services_account\">"));
    // The socket must report connected before OnConnect, which then sends the InspIRCd handshake.
    start.socket.SetConnected(true);
    start.engine.OnConnect();
    // The SID from the file prefixes the burst lines. 1797085805 is the fixed clock's time in Unix
    // seconds.
    EXPECT_THAT(start.socket.written(),
                ElementsAre("CAPAB START 1205", "CAPAB END",
                            "SERVER services.kestrune.net EnterLinkSecret 0 42S :The Services Server",
                            ":42S BURST 1797085805", ":42S ENDBURST"));
}

TEST(ServerType, SavingKeepsTheClassicFilesAsTheyWereAndTheSettingApart) {
    TempDir dir;
    PrepareDirectory(dir, "");
    Start start(dir);
    ASSERT_TRUE(RunStartup(start.engine, true).completed);
    EXPECT_EQ(start.console.Field(ConsoleField::ServerTypeBox), "classic");
    // Saving a classic set-up writes no kestrune.conf. The services files it does write are kept
    // to compare after the switch.
    ASSERT_TRUE(SaveOptions(start.engine));
    EXPECT_FALSE(std::filesystem::exists(dir.File("kestrune.conf")));
    const std::string ni = ReadFile(dir.File("services.ni"));
    const std::string conf = ReadFile(dir.File("services.conf"));

    start.console.SetField(ConsoleField::ServerTypeBox, "inspircd3");
    start.console.SetField(ConsoleField::SidEdit, "7XY");
    // Switching to inspircd3 writes only kestrune.conf; services.ni and services.conf stay byte
    // for byte as before.
    ASSERT_TRUE(SaveOptions(start.engine));
    EXPECT_EQ(ReadFile(dir.File("kestrune.conf")), "server-type=inspircd3\nsid=7XY\n");
    EXPECT_EQ(ReadFile(dir.File("services.ni")), ni);
    EXPECT_EQ(ReadFile(dir.File("services.conf")), conf);

    start.console.SetField(ConsoleField::ServerTypeBox, "classic");
    start.console.SetField(ConsoleField::SidEdit, "");
    // Going back to classic with an empty SID removes the kestrune.conf the previous save wrote.
    ASSERT_TRUE(SaveOptions(start.engine));
    EXPECT_FALSE(std::filesystem::exists(dir.File("kestrune.conf")));
}

TEST(ServerType, AnUnknownTypeStopsTheStartUp) {
    TempDir dir;
    PrepareDirectory(dir, "server-type=ts6\n");
    Start start(dir);
    // An unknown type stops the start before any link is opened. The message names the file and
    // the accepted types, and the file is left as it was.
    EXPECT_FALSE(RunStartup(start.engine, false).completed);
    EXPECT_THAT(start.console.messageBoxes,
                ElementsAre("Kestrune IRC Services|" + dir.File("kestrune.conf") +
                            ": unknown IRC server type \"ts6\" (the types are classic, inspircd3)"));
    EXPECT_EQ(start.socket.opens(), 0);
    EXPECT_EQ(ReadFile(dir.File("kestrune.conf")), "server-type=ts6\n");
}

TEST(ServerType, InspircdWithoutAValidSidDoesNotConnect) {
    // An empty SID, a SID of two characters and one that starts with a letter are each refused.
    // Each case uses a fresh directory.
    for (const char* sid : {"", "42", "A2S"}) {
        TempDir dir;
        PrepareDirectory(dir, "server-type=inspircd3\nsid=" + std::string(sid) + "\n");
        Start start(dir);
        RunStartup(start.engine, false);
        // No socket is opened, and exactly one box explains the SID format.
        EXPECT_EQ(start.socket.opens(), 0) << sid;
        EXPECT_THAT(start.console.messageBoxes,
                    ElementsAre("Kestrune IRC Services|You must specify the SID of the Services server "
                                "for InspIRCd: a digit and two capital letters or digits, such as 42S, "
                                "used by no other server."))
            << sid;
    }
}

}  // namespace
}  // namespace kestrune::testing
