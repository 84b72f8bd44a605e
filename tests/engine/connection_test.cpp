/*
 * Drives the link state machine through a Harness whose socket is scripted. Connect opens or
 * closes the link. The socket's OnConnect, OnDisconnect, OnOpenFailed and OnTimeout events report
 * outcomes. OnLinkTick paces retries and runs per-tick chores, and OnHousekeepingTimer saves,
 * expires and may reconnect. The tests pin down the series of five attempts with doubling waits,
 * one immediate reconnect per thirty seconds after an accepted link, the slow headless schedule
 * after a refusal, cancelling, and what each step logs, shows and saves.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/connection.h"
#include "support/harness.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// The engine before any connection, with the console's default fields
// (host 127.0.0.1, port 7325).
struct Unlinked : Harness {
    // A plain Harness counts as linked (the LinkTick tests tick it directly), so the socket is
    // marked down first.
    Unlinked() { socket.SetConnected(false); }

    // Accept and Refuse fire the same event; only the socket's connected flag tells the engine
    // whether the open worked.
    void Accept() {
        socket.SetConnected(true);
        socket.events()->OnConnect();
    }
    void Refuse() {
        socket.SetConnected(false);
        socket.events()->OnConnect();
    }
    // OnDisconnect with the flag down is how the engine sees the uplink drop the link.
    void ServerCloses() {
        socket.SetConnected(false);
        socket.events()->OnDisconnect();
    }
    // The uplink accepts the link with its own SERVER line.
    void Establish() { feed("SERVER hub.example.net 1 :hub"); }
    // Link ticks until the next attempt opens; 0 when none opens within 100.
    int TicksUntilNextOpen() {
        // Opens are counted before and after each tick, so the wait is measured in ticks. The
        // 100-tick bound covers the longest series wait of 16 ticks.
        const int before = socket.opens();
        for (int tick = 1; tick <= 100; ++tick) {
            OnLinkTick(*engine);
            if (socket.opens() > before) return tick;
        }
        return 0;
    }
    std::string caption() const { return console.ActionCaption(); }
};

// Connect copies the nick and server names from the fields into engine->names before opening, logs
// and shows the target, and turns the action button to Cancel while the open is pending.
TEST(Connect, OpensTheConfiguredServer) {
    Unlinked h;
    h.console.SetField(ConsoleField::ServerEdit, "irc.example.net");
    h.console.SetField(ConsoleField::PortEdit, "6667");
    h.console.SetField(ConsoleField::csnick, "CS");
    h.console.SetField(ConsoleField::servername, "svc.example.net");
    Connect(*h.engine, true);

    EXPECT_EQ(h.socket.opens(), 1);
    EXPECT_EQ(h.socket.host(), "irc.example.net");
    EXPECT_EQ(h.socket.port(), "6667");
    EXPECT_EQ(h.caption(), "Cancel");
    EXPECT_EQ(h.console.Status(), "Connecting to irc.example.net on port 6667...");
    EXPECT_THAT(h.logged(), ElementsAre("Connecting to irc.example.net on port 6667..."));
    EXPECT_EQ(h.engine->names.chanServ, "CS");
    EXPECT_EQ(h.engine->names.serverName, "svc.example.net");
}

// Fields are cut to their settings widths: 40 channel characters are stored as 30 and a
// 70-character host as 64. The AutoConnect box becomes AutoReconnect = 1, and services.ni is
// written at its fixed size kSettingsSize.
TEST(Connect, TakesTheFieldsOverIntoTheSettings) {
    Unlinked h;
    h.console.SetField(ConsoleField::nsnick, "NS");
    h.console.SetField(ConsoleField::nname, std::string(40, 'c'));
    h.console.SetField(ConsoleField::ServerEdit, std::string(70, 'h'));
    h.console.SetChecked(ConsoleCheck::AutoConnect, true);
    Connect(*h.engine, true);
    const SettingsRecord& settings = h.engine->settings;
    EXPECT_EQ(settings.NickServNick, "NS");
    EXPECT_EQ(settings.OperChannel, std::string(30, 'c'));
    EXPECT_EQ(settings.ServerHost, std::string(64, 'h'));
    EXPECT_EQ(settings.AutoReconnect, 1);
    EXPECT_EQ(h.engine->names.nickServ, "NS");
    EXPECT_EQ(ReadFile(h.dir.File("services.ni")).size(), kSettingsSize);
}

// Each case empties one required field. Connect then shows a message box, title and text joined by
// '|', and unticks AutoConnect so the housekeeping timer stops reopening. It opens nothing, logs
// nothing and leaves the button at Connect.
TEST(Connect, RefusesMissingSettingsWithAMessageBox) {
    struct Case { ConsoleField field; const char* message; };
    const Case cases[] = {
        {ConsoleField::ServerEdit,
         "You must specify the IP/hostname of the server you are connecting to!"},
        {ConsoleField::PortEdit,
         "You must specify the port you are connecting to the host server at!  Port should "
         "6667 work on most servers.  Look at the P:lines in your IRCD.CONF for a possible "
         "connect port."},
        {ConsoleField::servername, "You must specify the desired name of the Services server!"},
        {ConsoleField::pass,
         "You must specify the connect password!  Find the one you have in the IRCD.CONF, or "
         "make up one and add the C/N lines."},
    };
    for (const Case& c : cases) {
        Unlinked h;
        h.console.SetChecked(ConsoleCheck::AutoConnect, true);
        h.console.SetField(c.field, "");
        Connect(*h.engine, true);
        EXPECT_THAT(h.console.messageBoxes,
                    ElementsAre(std::string("Kestrune IRC Services|") + c.message));
        EXPECT_FALSE(h.console.Checked(ConsoleCheck::AutoConnect));
        EXPECT_EQ(h.socket.opens(), 0);
        EXPECT_EQ(h.caption(), "Connect");
        EXPECT_THAT(h.logged(), IsEmpty());
    }
}

// The description is the one field filled in rather than refused: the default is written back to
// the console and the open goes ahead.
TEST(Connect, AnEmptyDescriptionGetsTheDefault) {
    Unlinked h;
    h.console.SetField(ConsoleField::ServComment, "");
    Connect(*h.engine, true);
    EXPECT_EQ(h.console.Field(ConsoleField::ServComment), "Kestrune IRC Services");
    EXPECT_THAT(h.console.messageBoxes, IsEmpty());
    EXPECT_EQ(h.socket.opens(), 1);
}

// An open that fails synchronously is counted (one open), its error shown in a box, and no retry
// is scheduled.
TEST(Connect, AnOpenThatFailsAtOnceIsNotRetried) {
    Unlinked h;
    h.socket.FailNextOpen("'x' is not a valid port.");
    Connect(*h.engine, true);
    EXPECT_THAT(h.console.messageBoxes, ElementsAre("Kestrune IRC Services|'x' is not a valid port."));
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.socket.opens(), 1);
}

// A host name that does not resolve is only known once the lookup ends; it
// is still an open that cannot start, not a failed attempt to retry.
TEST(Connect, AnUnknownHostIsNotRetried) {
    // The failure arrives after the attempt was counted and logged, yet it is handled like a
    // synchronous one: a box, no series.
    Unlinked h;
    Connect(*h.engine, true);
    h.socket.events()->OnOpenFailed("Host not found");
    EXPECT_THAT(h.console.messageBoxes, ElementsAre("Kestrune IRC Services|Host not found"));
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.socket.opens(), 1);
    EXPECT_THAT(h.logged(), ElementsAre("Connecting to 127.0.0.1 on port 7325..."));
}

// The password, server name and description are read when the link is accepted, not at Connect.
// Edits made in between therefore reach PASS and SERVER.
TEST(Connect, SendsTheHandshakeFromTheFieldsOnScreen) {
    Unlinked h;
    Connect(*h.engine, true);
    // Changed after pressing Connect and never saved: the handshake uses them.
    h.console.SetField(ConsoleField::pass, "s3cret");
    h.console.SetField(ConsoleField::servername, "services.example.org");
    h.console.SetField(ConsoleField::ServComment, "Example services");
    h.Accept();

    EXPECT_THAT(h.sent(), ElementsAre("PASS :s3cret", "SERVER services.example.org 1 :Example services"));
    EXPECT_EQ(h.console.Status(), "Linking to 127.0.0.1 on port 7325...");
    EXPECT_THAT(h.logged(), ElementsAre("Connecting to 127.0.0.1 on port 7325...",
                                        "Connected to 127.0.0.1 on port 7325."));
    EXPECT_EQ(h.caption(), "Disconnect");
}

// The waits after failures 0 to 3 are 2 << n ticks. The fifth failure ends the series: nothing
// more opens, the status says so and connectTries is back to 0. Failures are numbered from #0,
// while the "of 5" announcement gives the next attempt's number from 1.
TEST(Connect, FiveFailedAttemptsEndTheSeries) {
    Unlinked h;
    Connect(*h.engine, false);
    std::vector<int> waits;
    for (int i = 0; i < 4; ++i) {
        h.Refuse();
        EXPECT_EQ(h.caption(), "Cancel");  // waiting is part of the series
        waits.push_back(h.TicksUntilNextOpen());
    }
    // Spaced out so that a server restarting meanwhile is found again: ten,
    // twenty, forty and eighty seconds of five-second ticks.
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16));
    // Fifth refusal: the series is over.
    h.Refuse();
    EXPECT_EQ(h.TicksUntilNextOpen(), 0);

    const std::string opening = "Connecting to 127.0.0.1 on port 7325...";
    EXPECT_THAT(h.logged(),
                ElementsAreArray<std::string>({
                    opening,
                    "Connect attempt failed! (Try #0)", "Trying to connnect (Try #1 of 5)...", opening,
                    "Connect attempt failed! (Try #1)", "Trying to connnect (Try #2 of 5)...", opening,
                    "Connect attempt failed! (Try #2)", "Trying to connnect (Try #3 of 5)...", opening,
                    "Connect attempt failed! (Try #3)", "Trying to connnect (Try #4 of 5)...", opening,
                    "Connect attempt failed! (Try #4)", "Failed 5 attempts at reconnecting.  Stopping.",
                }));
    EXPECT_EQ(h.socket.opens(), 5);
    EXPECT_EQ(h.console.Status(), "Unable to connect!  Failed 5 attempts.");
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.engine->connectTries, 0);
}

// connectTries survives OnConnect and is reset only by the uplink's SERVER line. Here three series
// opens are followed by an immediate reopen after the accepted link drops, giving 4. That reopen
// starts a new series, so four more refusals reach 8 opens and the fifth refusal ends it.
TEST(Connect, AnAcceptedLinkResetsTheCountOfFailures) {
    Unlinked h;
    Connect(*h.engine, false);
    for (int i = 0; i < 2; ++i) {
        h.Refuse();
        h.TicksUntilNextOpen();
    }
    h.Accept();
    EXPECT_EQ(h.engine->connectTries, 2);  // connected, not yet accepted
    h.Establish();
    EXPECT_EQ(h.engine->connectTries, 0);
    h.ServerCloses();  // reconnected at once: a new series of five
    EXPECT_EQ(h.socket.opens(), 4);
    for (int i = 0; i < 4; ++i) {
        h.Refuse();
        h.TicksUntilNextOpen();
    }
    EXPECT_EQ(h.caption(), "Cancel");  // the fifth attempt is under way
    EXPECT_EQ(h.socket.opens(), 8);
    h.Refuse();
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.TicksUntilNextOpen(), 0);
    EXPECT_EQ(h.socket.opens(), 8);
}

// A series that ended without five failures (a time-out here) leaves no
// count behind for the next one.
TEST(Connect, ConnectStartsANewSeries) {
    // The time-out drops the pending series. The next Connect's first failure is numbered #0
    // again, and end()[-2] skips the "Trying to connnect" line logged after it.
    Unlinked h;
    Connect(*h.engine, false);
    h.Refuse();
    h.TicksUntilNextOpen();
    h.socket.events()->OnTimeout();
    Connect(*h.engine, true);
    h.Refuse();
    EXPECT_EQ(h.logged().end()[-2], "Connect attempt failed! (Try #0)");
}

// A server that takes the connection and drops it before accepting the link
// has refused the attempt: it counts in the series and waits its turn.
TEST(Connect, AConnectionDroppedBeforeTheLinkIsAFailedAttempt) {
    // The flag is set directly. A close before the uplink's SERVER line counts as a failed
    // attempt, with the same 2 << i tick waits, instead of the immediate reconnect.
    Unlinked h;
    h.engine->reconnectOnClose = true;  // lines came in earlier in the run
    Connect(*h.engine, false);
    for (int i = 0; i < 4; ++i) {
        h.Accept();
        h.ServerCloses();
        EXPECT_EQ(h.console.Status(), "Connection closed, restarting");
        EXPECT_EQ(h.caption(), "Cancel");
        // 2, 4, 8 and 16 ticks, as in the refused series.
        EXPECT_EQ(h.TicksUntilNextOpen(), 2 << i);
    }
    h.Accept();
    h.ServerCloses();
    EXPECT_EQ(h.TicksUntilNextOpen(), 0);
    EXPECT_EQ(h.socket.opens(), 5);
    EXPECT_EQ(h.console.Status(), "Unable to connect!  Failed 5 attempts.");
    EXPECT_EQ(h.logged().end()[-2], "Connect attempt failed! (Try #4)");
    // The immediate-reconnect message never appears, because no attempt here reached an accepted
    // link.
    EXPECT_THAT(h.logged(), ::testing::Not(Contains("Connection closed.  Trying to re-establish socket...")));
}

// The first close comes before any line arrived, so it ends with the connect-error status and no
// reopen, leaving reconnectOnClose true. After Establish has fed a line, the close saves the
// databases and reopens at once, the third open.
TEST(Connect, ACloseByTheServerReconnectsOnceALineCameIn) {
    Unlinked h;
    Connect(*h.engine, false);
    h.Accept();
    h.ServerCloses();  // before any line of this program's life
    EXPECT_EQ(h.console.Status(), "Received a connect error from host server.");
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.socket.opens(), 1);
    EXPECT_TRUE(h.engine->reconnectOnClose);

    // With the flag back at 1, a link the uplink accepted: reconnect at once,
    // after saving.
    Connect(*h.engine, true);
    h.Accept();
    h.Establish();
    h.ServerCloses();
    EXPECT_EQ(h.console.Status(), "Connecting to 127.0.0.1 on port 7325...");
    EXPECT_THAT(h.logged(), Contains("Connection closed.  Trying to re-establish socket..."));
    // chans.lst written at the full table size shows the save ran before reopening.
    EXPECT_EQ(ReadFile(h.dir.File("chans.lst")).size(), sizeof(ChannelTable));
    EXPECT_EQ(h.socket.opens(), 3);
    EXPECT_EQ(h.caption(), "Cancel");
}

// A server that accepts the link and drops it again gets one immediate
// reconnect in thirty seconds; a close within them waits its turn in a
// series, after the databases are saved all the same.
TEST(Connect, OneImmediateReconnectInThirtySeconds) {
    // The first drop after an accepted link reopens at once (2 opens). Five ticks are 25 seconds,
    // inside the thirty-second window, so the second drop starts a series instead. The databases
    // are still saved: nicks.lst, removed just before, comes back full size.
    Unlinked h;
    Connect(*h.engine, true);
    h.Accept();
    h.Establish();
    h.ServerCloses();
    ASSERT_EQ(h.socket.opens(), 2);  // at once
    h.Accept();
    h.Establish();
    for (int tick = 0; tick < 5; ++tick) OnLinkTick(*h.engine);  // 25 seconds
    std::remove(h.dir.File("nicks.lst").c_str());
    h.ServerCloses();
    EXPECT_EQ(h.socket.opens(), 2);
    EXPECT_EQ(h.console.Status(), "Connection closed, restarting");
    EXPECT_EQ(h.caption(), "Cancel");
    EXPECT_EQ(ReadFile(h.dir.File("nicks.lst")).size(), sizeof(NickStore));
    const std::vector<std::string> log = h.logged();
    EXPECT_THAT(std::vector<std::string>(log.end() - 2, log.end()),
                ElementsAre("Connect attempt failed! (Try #0)", "Trying to connnect (Try #1 of 5)..."));
    // The retry opens after 2 ticks, putting 35 seconds since the immediate reconnect, past the
    // window.
    EXPECT_EQ(h.TicksUntilNextOpen(), 2);
    // Thirty seconds after the immediate reconnect, the next close gets one.
    h.Accept();
    h.Establish();
    h.ServerCloses();
    EXPECT_EQ(h.socket.opens(), 4);
    // The next drop after an accepted link reopens at once again: the fourth open.
    EXPECT_EQ(h.logged().end()[-2], "Connection closed.  Trying to re-establish socket...");
}

// The ERROR line read before the close decides. After an accepted link, "by Admin" still
// reconnects but "No N line" stops it; before acceptance any ERROR stops it. Every case unticks
// AutoConnect and shows exactly one box.
TEST(Connect, ARefusingErrorStopsTheReconnect) {
    struct Case { const char* error; bool established; bool reconnects; };
    const Case cases[] = {
        {"ERROR :Closing Link: svc[1.2.3.4] by Admin (bye)", true, true},
        {"ERROR :Closing Link: svc[1.2.3.4] (No N line)", true, false},
        // Refusals of a link not yet accepted, whatever their shape.
        {"ERROR :Closing Link: [127.0.0.1] (Link denied (Authentication failed))", false, false},
        {"ERROR :Closing Link: [127.0.0.1] (Link denied (No matching link configuration))",
         false, false},
        {"ERROR :Closing Link: svc[1.2.3.4] by Admin (bye)", false, false},
    };
    for (const Case& c : cases) {
        Unlinked h;
        h.console.SetChecked(ConsoleCheck::AutoConnect, true);
        Connect(*h.engine, false);
        h.Accept();
        if (c.established) h.Establish();
        h.feed(c.error);
        h.ServerCloses();
        EXPECT_EQ(h.socket.opens(), c.reconnects ? 2 : 1) << c.error;
        EXPECT_FALSE(h.console.Checked(ConsoleCheck::AutoConnect));
        EXPECT_EQ(h.console.messageBoxes.size(), 1u);
        if (!c.reconnects) {
            EXPECT_EQ(h.console.Status(), "Received a connect error from host server.") << c.error;
            EXPECT_EQ(h.caption(), "Connect");
            EXPECT_EQ(h.TicksUntilNextOpen(), 0) << c.error;
        }
    }
}

// Headless, a refused link is tried again after 1, 2, 5 and 10 minutes, then
// every 10 minutes, each wait logged and shown; an accepted link starts the
// schedule over. The window waits for its operator.
TEST(Connect, UnattendedARefusedLinkIsRetriedOnASlowSchedule) {
    // Headless, the waits of 1, 2, 5 and 10 minutes are 12, 24, 60 and 120 five-second ticks, and
    // each retry is logged as "slow retry #n" before its "Connecting" line. A refusal after an
    // accepted link restarts at 1 minute. The windowed harness at the end schedules nothing.
    Unlinked h;
    h.console.unattended = true;
    const auto refuse = [&h] {
        h.Accept();
        h.feed("ERROR :Closing Link: [127.0.0.1] (Link denied (Bad Password))");
        h.ServerCloses();
    };
    const auto ticksUntilOpen = [&h] {
        const int before = h.socket.opens();
        // 200 ticks covers the longest wait, 120.
        for (int tick = 1; tick <= 200; ++tick) {
            OnLinkTick(*h.engine);
            if (h.socket.opens() > before) return tick;
        }
        return 0;
    };
    Connect(*h.engine, false);
    // After the fourth wait, every later one is 10 minutes.
    const int waits[] = {1, 2, 5, 10, 10};
    for (int retry = 1; retry <= 5; ++retry) {
        const int minutes = waits[retry - 1];
        refuse();
        const std::string wait = "Retrying in " + std::to_string(minutes) +
                                 (minutes == 1 ? " minute" : " minutes") + ": link refused";
        EXPECT_EQ(h.logged().back(), wait);
        EXPECT_EQ(h.console.Status(), wait);
        EXPECT_EQ(ticksUntilOpen(), minutes * 12) << minutes;
        EXPECT_EQ(h.logged().end()[-2],
                  "Trying the link again (slow retry #" + std::to_string(retry) + ").");
    }
    h.Accept();
    h.Establish();
    h.feed("ERROR :Closing Link: svc[1.2.3.4] (No N line)");
    h.ServerCloses();
    EXPECT_EQ(h.logged().back(), "Retrying in 1 minute: link refused");
    EXPECT_EQ(ticksUntilOpen(), 12);

    Unlinked window;
    Connect(*window.engine, false);
    window.Accept();
    window.feed("ERROR :Closing Link: [127.0.0.1] (Link denied (Bad Password))");
    window.ServerCloses();
    EXPECT_EQ(window.TicksUntilNextOpen(), 0);
}

// The hint printed headless goes to the journal: the password is masked
// there, and the operator learns where the full lines are.
TEST(Connect, UnattendedTheLinkHintMasksThePassword) {
    // Both modes show one box with the same four lines. Headless masks the password as <password>,
    // separates lines with "\n" and adds a pointer to the full lines; the window shows the
    // password with "\n\r" separators.
    for (const bool unattended : {false, true}) {
        Unlinked h;
        h.console.unattended = unattended;
        h.console.SetField(ConsoleField::pass, "linkpass");
        h.console.SetField(ConsoleField::servername, "svc.example.net");
        Connect(*h.engine, false);
        h.Accept();
        h.feed("ERROR :Closing Link: [127.0.0.1] (Link denied (Bad Password))");
        ASSERT_EQ(h.console.messageBoxes.size(), 1u);
        EXPECT_EQ(h.console.messageBoxes[0],
                  unattended
                      ? "Add these lines to your IRCD.CONF|C:127.0.0.1:<password>:svc.example.net::30\n"
                        "N:127.0.0.1:<password>:svc.example.net::30\nH:*::svc.example.net\n"
                        "U:svc.example.net:*:*\n(The link password is masked here; \"kestrune "
                        "config show\" or the window shows the full lines' password.)"
                      : "Add these lines to your IRCD.CONF|C:127.0.0.1:linkpass:svc.example.net::30\n\r"
                        "N:127.0.0.1:linkpass:svc.example.net::30\n\rH:*::svc.example.net\n\r"
                        "U:svc.example.net:*:*");
    }
}

TEST(Connect, EveryOpenStartsWithoutUsers) {
    Unlinked h;
    Connect(*h.engine, true);
    h.Accept();
    h.introduce("joe", "joe", "a.example.org");
    h.ServerCloses();
    EXPECT_EQ(h.engine->users.Count(), 1u);  // kept until the next open succeeds or fails
    Connect(*h.engine, true);
    h.Accept();
    // The users of the old link are cleared only when the next open connects.
    EXPECT_EQ(h.engine->users.Count(), 0u);
}

// Connect while linked closes the link. It announces over WALLOPS, saves nicks.lst, closes the
// socket once, clears the users and returns the console to Link configure mode with an empty
// status.
TEST(Connect, TheConsoleClosesTheLink) {
    Unlinked h;
    Connect(*h.engine, true);
    h.Accept();
    h.feed("SERVER hub.example.net 1 :hub");
    h.introduce("joe", "joe", "a.example.org");
    h.take();
    Connect(*h.engine, true);  // the button reads "Disconnect"

    EXPECT_THAT(h.sent(),
                ElementsAre(":services.kestrune.net WALLOPS :Terminate Signal Received from "
                            "Console. Shutting down...",
                            ":services.kestrune.net WALLOPS :Saving Backup Databases.",
                            ":services.kestrune.net WALLOPS :Saving Services Database...",
                            ":services.kestrune.net WALLOPS :Database saved."));
    EXPECT_EQ(ReadFile(h.dir.File("nicks.lst")).size(), sizeof(NickStore));
    EXPECT_EQ(h.logged().back(), "OK, shutting down.");
    EXPECT_FALSE(h.socket.Connected());
    EXPECT_EQ(h.socket.closes(), 1);
    EXPECT_EQ(h.engine->users.Count(), 0u);
    EXPECT_EQ(h.console.Mode(), ConfigMode::Link);
    EXPECT_EQ(h.console.Caption(), "Kestrune3.1.1 - Configure Mode");
    EXPECT_EQ(h.console.Status(), "");
    EXPECT_EQ(h.caption(), "Connect");
}

// The retry has already opened (2 opens) when Connect cancels it: the count is cleared and the
// console goes back to Link mode.
TEST(Connect, CancelAbandonsThePendingAttempt) {
    Unlinked h;
    Connect(*h.engine, false);
    h.Refuse();
    h.TicksUntilNextOpen();  // the retry is pending
    Connect(*h.engine, true);
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.engine->connectTries, 0);
    EXPECT_EQ(h.socket.opens(), 2);
    EXPECT_EQ(h.console.Mode(), ConfigMode::Link);
}

// Cancelled during the wait, the scheduled retry never opens.
TEST(Connect, CancelAbandonsTheWaitingAttempt) {
    Unlinked h;
    Connect(*h.engine, false);
    h.Refuse();  // the retry waits its turn
    Connect(*h.engine, true);
    EXPECT_EQ(h.caption(), "Connect");
    EXPECT_EQ(h.engine->connectTries, 0);
    EXPECT_EQ(h.console.Mode(), ConfigMode::Link);
    EXPECT_EQ(h.TicksUntilNextOpen(), 0);
    EXPECT_EQ(h.socket.opens(), 1);
}

// An attempt opened while another waits (the 15-minute timer here) takes its
// place: one attempt, not two.
TEST(Connect, AnOpenDuringTheWaitReplacesIt) {
    // The housekeeping open continues the same series: the scheduled retry is dropped, and the
    // next failure is numbered #1.
    Unlinked h;
    h.console.SetChecked(ConsoleCheck::AutoConnect, true);
    Connect(*h.engine, false);
    h.Refuse();
    OnHousekeepingTimer(*h.engine);
    EXPECT_EQ(h.socket.opens(), 2);
    EXPECT_EQ(h.caption(), "Cancel");
    EXPECT_EQ(h.TicksUntilNextOpen(), 0);
    h.Refuse();
    EXPECT_EQ(h.logged().end()[-2], "Connect attempt failed! (Try #1)");
}

// A time-out is logged and shown, the button returns to Connect, and no retry is scheduled.
TEST(Connect, ATimeOutEndsTheAttempt) {
    Unlinked h;
    Connect(*h.engine, false);
    h.socket.events()->OnTimeout();
    EXPECT_EQ(h.logged().back(), "Connection Timed Out");
    EXPECT_EQ(h.console.Status(), "Connection timed out");
    EXPECT_EQ(h.caption(), "Connect");
}

// Whatever the old link was enforcing went with it; the new link's burst
// starts enforcement afresh.
TEST(LinkTick, NothingOfAnEarlierLinkIsEnforced) {
    // Counters from 0 to 254 are all zeroed when the new link is accepted. In the next 30 ticks
    // the only output is the periodic JOIN 0 at tick 24.
    Unlinked h;
    NickStore& nicks = *h.engine->nicks;
    const std::uint8_t counters[] = {240, 102, 7, 254, 0};
    for (const std::uint8_t counter : counters) {
        const std::string nick = "Nick" + std::to_string(counter);
        const std::uint16_t r = AddNick(nicks, nick, "pw", "o@h", "", h.clock.Now());
        nicks.NickTable[r].EnforceCounter = counter;
    }
    Connect(*h.engine, true);
    h.Accept();
    h.Establish();
    for (std::size_t i = 1; i <= nicks.NickCount; ++i) {
        EXPECT_EQ(nicks.NickTable[i].EnforceCounter, 0) << nicks.NickTable[i].Nick.str();
    }
    h.take();
    for (int tick = 0; tick < 30; ++tick) OnLinkTick(*h.engine);
    EXPECT_THAT(h.sent(), ElementsAre(":ChanServ JOIN 0"));
}

// While unlinked, neither the tick counter nor the uptime advances, and nothing is sent.
TEST(LinkTick, DoesNothingWhileNotConnected) {
    Unlinked h;
    for (int i = 0; i < 100; ++i) OnLinkTick(*h.engine);
    EXPECT_EQ(h.engine->linkTick, 0);
    EXPECT_EQ(h.engine->uptimeMinutes, 0u);
    EXPECT_THAT(h.sent(), IsEmpty());
}

// There are 12 ticks per minute. After 23 ticks the uptime shows 1 minute; the 24th wraps linkTick
// to 0, reaches minute 2 and sends JOIN 0 under ChanServ's configured nick. 48 more ticks add 4
// minutes and two JOINs.
TEST(LinkTick, CountsMinutesAndLeavesChannelsEveryTwoMinutes) {
    Harness h;
    h.engine->names.chanServ = "CS";
    for (int i = 0; i < 23; ++i) OnLinkTick(*h.engine);
    EXPECT_EQ(h.engine->uptimeMinutes, 1u);
    EXPECT_THAT(h.sent(), IsEmpty());
    OnLinkTick(*h.engine);
    EXPECT_EQ(h.engine->linkTick, 0);
    EXPECT_EQ(h.engine->uptimeMinutes, 2u);
    EXPECT_THAT(h.take(), ElementsAre(":CS JOIN 0"));
    for (int i = 0; i < 48; ++i) OnLinkTick(*h.engine);
    EXPECT_EQ(h.engine->uptimeMinutes, 6u);
    EXPECT_THAT(h.take(), ElementsAre(":CS JOIN 0", ":CS JOIN 0"));
}

// Odd ticks leave the count alone; even ticks lower it, 7 to 3 at tick 2 and to 0 by tick 4.
TEST(LinkTick, FloodCountersDecayEveryOtherTick) {
    Harness h;
    h.introduce("joe", "joe", "a.example.org");
    h.user("joe").FloodCount = 7;
    OnLinkTick(*h.engine);  // tick 1
    EXPECT_EQ(h.user("joe").FloodCount, 7);
    OnLinkTick(*h.engine);  // tick 2
    EXPECT_EQ(h.user("joe").FloodCount, 3);
    OnLinkTick(*h.engine);
    OnLinkTick(*h.engine);
    EXPECT_EQ(h.user("joe").FloodCount, 0);
}

// Each linked tick adds one: 1 + 4 ticks = 5. An unlinked tick adds nothing.
TEST(LinkTick, RunsTheNickEnforcementEveryTick) {
    Harness h;
    const std::uint16_t r = AddNick(*h.engine->nicks, "Owned", "pw", "o@h", "", h.clock.Now());
    h.engine->nicks->NickTable[r].EnforceCounter = 1;
    for (int tick = 1; tick <= 4; ++tick) OnLinkTick(*h.engine);
    EXPECT_EQ(h.engine->nicks->NickTable[r].EnforceCounter, 5);
    h.socket.SetConnected(false);
    OnLinkTick(*h.engine);
    EXPECT_EQ(h.engine->nicks->NickTable[r].EnforceCounter, 5);
}

// The timer reopens only when unlinked with AutoConnect ticked; a linked harness is left alone.
TEST(HousekeepingTimer, ReconnectsOnlyWhenAutoReconnectIsTicked) {
    for (bool ticked : {false, true}) {
        Unlinked h;
        h.console.SetChecked(ConsoleCheck::AutoConnect, ticked);
        OnHousekeepingTimer(*h.engine);
        EXPECT_EQ(h.socket.opens(), ticked ? 1 : 0);
    }
    Harness linked;
    linked.console.SetChecked(ConsoleCheck::AutoConnect, true);
    OnHousekeepingTimer(*linked.engine);
    EXPECT_EQ(linked.socket.opens(), 0);
}

// Expiry runs linked or not. The quiet save writes nicks.lst in full only while linked, and
// nothing is sent either way.
TEST(HousekeepingTimer, SavesQuietlyWhileConnectedAndExpiresEitherWay) {
    for (bool connected : {false, true}) {
        Harness h;
        h.socket.SetConnected(connected);
        h.engine->uptimeMinutes = 20;  // no backup due
        const std::uint16_t old = AddNick(*h.engine->nicks, "Old", "pw", "o@h", "", -2.0e6);  // beyond the threshold
        // AddNick returns 0 on failure, so a non-zero record index means the old nick is really
        // there to expire.
        ASSERT_NE(old, 0);
        OnHousekeepingTimer(*h.engine);
        EXPECT_THAT(h.sent(), IsEmpty());
        EXPECT_EQ(FindNick(*h.engine->nicks, "Old"), 0) << "expired";
        const std::string saved = ReadFile(h.dir.File("nicks.lst"));
        EXPECT_EQ(saved.size(), connected ? sizeof(NickStore) : 0u);
    }
}

}  // namespace
}  // namespace kestrune::testing
