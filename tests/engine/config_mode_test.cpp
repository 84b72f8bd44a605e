/*
 * Checks two console helpers against a fresh Harness per case. EnterConfigMode sets the console's
 * mode, window caption and status line from the chosen mode and the socket's link state.
 * ConfLinesUpdate builds the four ircd configuration lines from the host, password and server-name
 * fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/config_mode.h"
#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// Only Running gets the "Running Mode" caption; Link and Admin both show "Configure Mode".
// Whatever status was set before is replaced: by "" when unlinked and by the connected message
// when linked, in any mode.
TEST(ConfigMode, CaptionModeAndStatusFollowTheLink) {
    struct Case { ConfigMode mode; bool connected; const char* caption; const char* status; };
    const Case cases[] = {
        {ConfigMode::Link, false, "Kestrune3.1.1 - Configure Mode", ""},
        {ConfigMode::Admin, false, "Kestrune3.1.1 - Configure Mode", ""},
        {ConfigMode::Running, false, "Kestrune3.1.1 - Running Mode", ""},
        {ConfigMode::Running, true, "Kestrune3.1.1 - Running Mode", "Connected to remote server."},
        {ConfigMode::Link, true, "Kestrune3.1.1 - Configure Mode", "Connected to remote server."},
    };
    for (const Case& c : cases) {
        Harness h;
        h.socket.SetConnected(c.connected);
        h.console.SetStatus("Linking to somewhere...");
        EnterConfigMode(*h.engine, c.mode);
        EXPECT_EQ(h.console.Mode(), c.mode);
        EXPECT_EQ(h.console.Caption(), c.caption);
        EXPECT_EQ(h.console.Status(), c.status) << static_cast<int>(c.mode) << c.connected;
    }
}

TEST(ConfLines, LocalHostsGetLoopbackLinesOthersThePlaceholder) {
    struct Case { const char* host; const char* address; };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"localhost", "127.0.0.1"},
        {"LOCALHOST", "<IP of this comp>"},
        {"irc.example.net", "<IP of this comp>"},
        {" 127.0.0.1", "<IP of this comp>"},
        {"", "<IP of this comp>"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.console.SetField(ConsoleField::ServerEdit, c.host);
        h.console.SetField(ConsoleField::pass, "s3cret");
        h.console.SetField(ConsoleField::servername, "services.example.net");
        ConfLinesUpdate(*h.engine);
        const std::string a = c.address;
        EXPECT_THAT(h.console.ConfLines(),
                    ElementsAre("C:" + a + ":s3cret:services.example.net::30",
                                "N:" + a + ":s3cret:services.example.net::30",
                                "H:*::services.example.net", "U:services.example.net:*:*"))
            << c.host;
    }
}

}  // namespace
}  // namespace kestrune::testing
