// The pieces of the status views that need no running program: the
// http-listen setting and its file, the screen in front of the web server,
// and the hour of minute samples.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/http_listen.h"
#include "control/http_request_screen.h"
#include "control/status_history.h"
#include "support/temp_dir.h"

namespace kestrune::testing {
namespace {

TEST(HttpListenSetting, ParsesWhatTheOperatorTypes) {
    struct Case {
        const char* text;
        const char* shown;   // nullptr: refused
    };
    const Case cases[] = {
        {"off", "off"},
        {"8087", "127.0.0.1:8087"},
        {"127.0.0.1:8087", "127.0.0.1:8087"},
        {"0.0.0.0:80", "0.0.0.0:80"},
        {"[::1]:9000", "[::1]:9000"},
        {"[::]:65535", "[::]:65535"},
        {"127.0.0.1:0", nullptr},
        {"127.0.0.1:65536", nullptr},
        {"127.0.0.1:", nullptr},
        {"127.0.0.1:80x", nullptr},
        {"localhost:8087", nullptr},
        {"256.1.1.1:80", nullptr},
        {"1.2.3:80", nullptr},
        {"::1:80", nullptr},
        {"[nope]:80", nullptr},
        {"", nullptr},
        {"on", nullptr},
    };
    for (const Case& c : cases) {
        std::string problem;
        // The result is tested for truth and dereferenced, so a refusal is an empty result with
        // the reason left in problem.
        const auto listen = ParseHttpListen(c.text, problem);
        if (c.shown == nullptr) {
            EXPECT_FALSE(listen) << c.text;
            // Streaming c.text after each expectation names the failing input in the report.
            EXPECT_THAT(problem, ::testing::StartsWith("http-listen must be off, a port")) << c.text;
        } else {
            ASSERT_TRUE(listen) << c.text << ": " << problem;
            EXPECT_EQ(ShowHttpListen(*listen), c.shown) << c.text;
        }
    }
}

// The setting lives as an "http-listen=" line in kestrune.conf inside the given directory. Writes
// rewrite only that line, and reading back gives the parsed value.
TEST(HttpListenSetting, LivesInAFileOfItsOwnThatKeepsOtherLines) {
    TempDir dir;
    const std::string file = dir.File("kestrune.conf");
    std::string problem;
    // With no kestrune.conf at all, the setting reads as a default-constructed HttpListen, which
    // is the off state (writing it removes the line below).
    EXPECT_EQ(ReadHttpListen(dir.path(), problem), HttpListen{});

    // The value is an address and a port; it is written as one line with a trailing newline.
    WriteHttpListen(dir.path(), {"127.0.0.1", 8087});
    EXPECT_EQ(ReadFile(file), "http-listen=127.0.0.1:8087\n");
    EXPECT_EQ(ReadHttpListen(dir.path(), problem), (HttpListen{"127.0.0.1", 8087}));

    // A later version's setting survives this one's rewrite.
    WriteFile(file, "future-setting=yes\nhttp-listen=127.0.0.1:8087\n");
    // Only the http-listen line is replaced, in place, and an IPv6 address is bracketed; the
    // foreign "future-setting" line and its order are kept.
    WriteHttpListen(dir.path(), {"::1", 9000});
    EXPECT_EQ(ReadFile(file), "future-setting=yes\nhttp-listen=[::1]:9000\n");
    // Off is stored by dropping the line rather than writing "http-listen=off".
    WriteHttpListen(dir.path(), {});
    EXPECT_EQ(ReadFile(file), "future-setting=yes\n");

    // Off with nothing else to keep: no file, as before the setting existed.
    WriteFile(file, "http-listen=1.2.3.4:80\n");
    WriteHttpListen(dir.path(), {});
    // When the dropped line was the file's only content, the file itself is deleted.
    EXPECT_FALSE(std::filesystem::exists(file));

    WriteFile(file, "http-listen=everywhere\n");
    // An unparsable stored value reads as off, and the problem text is prefixed with the file's
    // path and ": ".
    EXPECT_EQ(ReadHttpListen(dir.path(), problem), HttpListen{});
    EXPECT_THAT(problem, ::testing::StartsWith(file + ": http-listen must be off"));
}

// Each case feeds a whole head to a fresh screen and checks both the verdict and the status
// HttpStatusCode maps it to. Bare "\n" line ends pass. Only GET and HEAD pass, and other uppercase
// methods get 405. A lowercase method, a missing version, an empty target, a control byte or a bad
// protocol name gets 400. HTTP/2.0 gets 505, a 3000-byte target 414, and one 9000-byte header 431.
TEST(HttpRequestScreen, AnswersBadRequestHeadsWithTheirStatus) {
    using V = HttpRequestScreen::Verdict;
    struct Case {
        std::string bytes;
        V verdict;
        int status;
    };
    const Case cases[] = {
        {"GET /status HTTP/1.1\r\nHost: x\r\n\r\n", V::Pass, 200},
        {"HEAD /metrics HTTP/1.0\r\n\r\n", V::Pass, 200},
        {"GET / HTTP/1.1\n\n", V::Pass, 200},
        {"POST /status HTTP/1.1\r\nContent-Length: 0\r\n\r\n", V::MethodNotAllowed, 405},
        {"DELETE / HTTP/1.1\r\n\r\n", V::MethodNotAllowed, 405},
        {"get / HTTP/1.1\r\n\r\n", V::BadRequest, 400},
        {"GET /\r\n\r\n", V::BadRequest, 400},
        {"GET  HTTP/1.1\r\n\r\n", V::BadRequest, 400},
        {"\r\n", V::BadRequest, 400},
        {"GET / HTTQ/1.1\r\n\r\n", V::BadRequest, 400},
        {"GET /\x01 HTTP/1.1\r\n\r\n", V::BadRequest, 400},
        {"GET / HTTP/2.0\r\n\r\n", V::VersionNotSupported, 505},
        {"GET /" + std::string(3000, 'a') + " HTTP/1.1\r\n\r\n", V::UriTooLong, 414},
        {"GET / HTTP/1.1\r\nX-Big: " + std::string(9000, 'a') + "\r\n\r\n",
         V::HeaderFieldsTooLarge, 431},
    };
    for (const Case& c : cases) {
        // A new screen per case, because a screen carries state from one Feed to the next.
        HttpRequestScreen screen;
        EXPECT_EQ(screen.Feed(c.bytes), c.verdict) << c.bytes.substr(0, 40);
        EXPECT_EQ(HttpStatusCode(c.verdict), c.status);
    }
}

// Fed one byte at a time, every call still passes, so the screen holds partial heads between
// calls. Requests counts heads completed; here that is two, back to back on one kept-alive stream.
TEST(HttpRequestScreen, FollowsRequestsAcrossChunksAndKeepAlive) {
    HttpRequestScreen screen;
    const std::string two = "GET /status HTTP/1.1\r\nHost: x\r\n\r\nGET /metrics HTTP/1.1\r\n\r\n";
    for (const char c : two) EXPECT_EQ(screen.Feed(std::string_view(&c, 1)), HttpRequestScreen::Verdict::Pass);
    EXPECT_EQ(screen.Requests(), 2u);
    EXPECT_FALSE(screen.InsideHead());
    EXPECT_EQ(screen.Feed("GET / HT"), HttpRequestScreen::Verdict::Pass);
    // Half a request line leaves the screen inside a head, where the next Feed continues it.
    EXPECT_TRUE(screen.InsideHead());
    // Many small headers add up: the limit is on the whole head.
    std::string head;
    // 1100 headers of 8 bytes make 8800 bytes of head, each header tiny but the sum over the
    // limit.
    for (int i = 0; i < 1100; ++i) head += "X-A: b\r\n";
    EXPECT_EQ(screen.Feed("TP/1.1\r\n" + head), HttpRequestScreen::Verdict::HeaderFieldsTooLarge);
    // A refused head stays refused: even the blank line that would end it gets the same verdict
    // again.
    EXPECT_EQ(screen.Feed("\r\n\r\n"), HttpRequestScreen::Verdict::HeaderFieldsTooLarge);
}

// 75 samples one minute apart, with cumulative counters growing by 120 lines and 30 commands each
// minute. The history keeps the last kMinutes, so minutes 0 to 14 are dropped and index 0 holds
// minute 15. Rates are differences of consecutive counters over 60 seconds: 120/60 = 2.0 and 30/60
// = 0.5.
TEST(StatusHistory, KeepsTheLastHourWithRatesPerSecond) {
    ServiceFigures figures;
    StatusReport report(figures);
    StatusHistory history;
    // Record takes milliseconds while unixTime is in seconds: 1'800'000'000'000 ms plus 15 minutes
    // reads back as 1'800'000'000 + 900.
    const std::int64_t start = 1'800'000'000'000;
    for (int minute = 0; minute < 75; ++minute) {
        report.usersOnline = static_cast<std::size_t>(minute);
        report.figures.linesReceived += 120;   // 2 a second
        for (int i = 0; i < 30; ++i) report.figures.commands[0].Count("help");
        history.Record(report, start + minute * 60'000);
    }
    // Minutes 15 to 74 fill indexes 0 to 59, so kMinutes is 60.
    ASSERT_EQ(history.Size(), StatusHistory::kMinutes);
    EXPECT_EQ(history[0].usersOnline, 15u);
    EXPECT_EQ(history[0].unixTime, 1'800'000'000 + 15 * 60);
    EXPECT_EQ(history[59].usersOnline, 74u);
    EXPECT_DOUBLE_EQ(history[59].linesPerSecond, 2.0);
    EXPECT_DOUBLE_EQ(history[59].commandsPerSecond, 0.5);

    // A first sample has no earlier counters to subtract, so its rates are 0.
    StatusHistory first;
    first.Record(report, start);
    EXPECT_EQ(first.Size(), 1u);
    EXPECT_DOUBLE_EQ(first[0].linesPerSecond, 0.0);
}

}  // namespace
}  // namespace kestrune::testing
