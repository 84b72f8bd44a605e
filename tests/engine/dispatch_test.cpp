/*
 * Each test feeds raw server lines through a fresh Harness and checks what comes out: the lines
 * sent back, the log text, console message boxes and status, and how many times the socket was
 * reopened. PING answers and the size limit on outgoing lines are checked through sent(). ERROR
 * handling is checked in two steps: the line itself shows the hint, and the reconnect decision
 * only shows once OnDisconnect runs. Malformed, unknown, huge and binary input must produce no
 * output at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

TEST(Dispatch, PingIsAnsweredWithPong) {
    // The cases show that the rest of the line after the command word is echoed as received,
    // doubled spaces included, and that the command is matched case-sensitively.
    struct Case { const char* line; std::vector<std::string> sent; };
    const Case cases[] = {
        {"PING :irc.example.net", {"PONG :irc.example.net"}},
        {"PING", {"PONG "}},
        {"PING :a b c", {"PONG :a b c"}},
        {"ping :x", {}},  // line word 1 is compared as received
        {"PING  :x", {"PONG  :x"}},
    };
    for (const Case& c : cases) {
        // A new Harness per case keeps sent() limited to the answer to this one line.
        Harness h;
        h.feed(c.line);
        EXPECT_EQ(h.sent(), c.sent) << c.line;
    }
}

TEST(Dispatch, NothingIsSentWhileNotConnected) {
    Harness h;
    h.socket.SetConnected(false);
    h.feed("PING :irc.example.net");
    EXPECT_THAT(h.sent(), IsEmpty());
}

TEST(Dispatch, WallopsAndGnoticeAreLogged) {
    Harness h;
    h.feed(":hub.example.net WALLOPS :Remote CONNECT from oper");
    h.feed(":Joe gnotice :network going down");
    const std::string log = h.log();
    // Both lines expect the same timestamp, so the test relies on the harness clock not moving
    // between feeds.
    EXPECT_THAT(log, HasSubstr("[12/12/2026 14:30:05] !hub.example.net! Remote CONNECT from oper\r\n"));
    EXPECT_THAT(log, HasSubstr("[12/12/2026 14:30:05] *** Global -- from Joe: network going down\r\n"));
    EXPECT_THAT(h.sent(), IsEmpty());
}

// The ERROR shows the ircd.conf hint; what it decides shows when the link
// then closes: an immediate reconnect, or the connect error and no attempt.
TEST(Dispatch, ErrorDecidesReconnectAndShowsHint) {
    struct Case { const char* message; bool established; bool reconnect; };
    const Case cases[] = {
        {"Closing Link: svc[1.2.3.4] by Admin (bye)", true, true},
        {"Closing Link: svc[1.2.3.4] hub.example.net (Too many)", true, false},
        {"Closing Link: svc[1.2.3.4] (Ping timeout)", true, false},
        {"No N line for services", true, false},
        {"closing Link: svc[1.2.3.4] by Admin (bye)", true, false},
        // Before the uplink accepted the link, every ERROR refuses it.
        {"Closing Link: svc[1.2.3.4] by Admin (bye)", false, false},
        {"Closing Link: [127.0.0.1] (Link denied (Authentication failed))", false, false},
    };
    for (const Case& c : cases) {
        Harness h;
        // Feeding SERVER first makes the link count as accepted by the uplink; without it every
        // ERROR refuses the reconnect.
        if (c.established) h.feed("SERVER hub.example.net 1 :hub");
        h.feed(std::string("ERROR :") + c.message);
        EXPECT_THAT(h.log(), HasSubstr(std::string("] Received ERROR message ") + c.message + "\r\n"));
        EXPECT_THAT(h.console.messageBoxes,
                    ElementsAre(HasSubstr("Add these lines to your IRCD.CONF|C:")))
            << c.message;

        // Opens are counted before the disconnect, so a reconnect shows up as an increase.
        const int opens = h.socket.opens();
        // The socket is marked closed before OnDisconnect runs, which mirrors what a real link
        // drop does.
        h.socket.SetConnected(false);
        h.engine->OnDisconnect();
        EXPECT_EQ(h.socket.opens() > opens, c.reconnect) << c.message;
        EXPECT_EQ(h.log().find("Trying to re-establish socket...") != std::string::npos, c.reconnect)
            << c.message;
        if (!c.reconnect) {
            EXPECT_EQ(h.console.Status(), "Received a connect error from host server.") << c.message;
        }
    }
}

TEST(Dispatch, AnyLineAfterARefusalBringsTheReconnectBack) {
    Harness h;
    h.feed("SERVER hub.example.net 1 :hub");
    h.feed("ERROR :No N line");
    // This ordinary line, arriving after the refusing ERROR, brings the reconnect back, so exactly
    // one more open is expected.
    h.feed(":x NOTICE y :hello");
    const int opens = h.socket.opens();
    h.socket.SetConnected(false);
    h.engine->OnDisconnect();
    EXPECT_THAT(h.log(), HasSubstr("] Connection closed.  Trying to re-establish socket...\r\n"));
    EXPECT_EQ(h.socket.opens(), opens + 1);
}

TEST(Dispatch, UnknownAndMalformedLinesAreIgnored) {
    const char* lines[] = {
        "", " ", "        ", ":Nick  PRIVMSG NickServ :help", ":x NOTICE y :z", ":x PART #c",
        ":", "::::", "\x01\x02\xff", "PONG :x", ":x 368 y #c :End",
    };
    for (const char* line : lines) {
        Harness h;
        h.feed(line);
        EXPECT_THAT(h.sent(), IsEmpty()) << line;
    }
}

TEST(Dispatch, HugeAndBinaryLinesDoNotCrash) {
    Harness h;
    std::string line(100000, 'x');
    // Putting a space at every 7th index (0, 7, 14, ...) splits the line into thousands of words.
    for (std::size_t i = 0; i < line.size(); i += 7) line[i] = ' ';
    h.feed(line);
    std::string binary;
    // Because 37 is odd, i * 37 taken mod 256 reaches all 256 byte values, including 0, so the
    // 4096 bytes hold each value 16 times.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i * 37);
    h.feed(binary);
    // The answer would be longer than a server takes: it is logged, not sent.
    h.feed("PING " + std::string(5000, 'p'));
    EXPECT_THAT(h.sent(), IsEmpty());
    // The 5005 bytes are "PONG " (5) plus the 5000 p's. The log keeps only the first 100 bytes:
    // "PONG " plus 95 p's.
    EXPECT_THAT(h.logged(), ElementsAre("A line of 5005 bytes was not sent (a server takes 1022 "
                                        "at most): PONG " + std::string(95, 'p')));
}

}  // namespace
}  // namespace kestrune::testing
