/*
 * Checks the services log writer and the date-time text it writes. The first open of services.log
 * in a directory returns true, and a later open returns false and appends to what is already
 * there. Lines written while the log is closed are dropped. A failed open is reported through
 * OpenError until a later open succeeds and clears it. The last test pins the day/month/year text
 * and the day-number form of DateTime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/log_file.h"
#include "support/temp_dir.h"

namespace kestrune::testing {
namespace {

// The expected log texts show this time day first, as 07/03/2026 09:05:01.
const DateTime kStart = ToDateTime({2026, 3, 7, 9, 5, 1});

TEST(LogFile, FirstOpenCreatesTheFileAndReportsFirstRun) {
    TempDir dir;
    LogFile log;
    // OpenLog returns true only here, where services.log did not exist before.
    EXPECT_TRUE(log.OpenLog(dir.path(), kStart));
    log.CloseLog();
    // Every line ends in CR LF, and the start line is preceded by a line holding a single space.
    EXPECT_EQ(ReadFile(dir.File("services.log")),
              " \r\n*** Kestrune3.1.1 started at 07/03/2026 09:05:01\r\n");
}

TEST(LogFile, LaterOpensAppendASeparatedStartLine) {
    TempDir dir;
    WriteFile(dir.File("services.log"), "old line\r\n");
    LogFile log;
    // The file already has content, so OpenLog returns false and appends after "old line".
    EXPECT_FALSE(log.OpenLog(dir.path(), kStart));
    // LogLine puts its own time in brackets before the text, while WriteDirect below writes its
    // text as given.
    log.LogLine("Connecting to 127.0.0.1 on port 7325...", ToDateTime({2026, 3, 7, 21, 0, 59}));
    log.WriteDirect("*** Program terminated at 07/03/2026 21:01:00 by local console");
    log.CloseLog();
    EXPECT_EQ(ReadFile(dir.File("services.log")),
              "old line\r\n"
              " \r\n"
              "*** Kestrune3.1.1 started at 07/03/2026 09:05:01\r\n"
              "[07/03/2026 21:00:59] Connecting to 127.0.0.1 on port 7325...\r\n"
              "*** Program terminated at 07/03/2026 21:01:00 by local console\r\n");
}

TEST(LogFile, LinesWrittenWhileClosedAreDropped) {
    LogFile log;
    log.LogLine("nowhere", kStart);  // must not crash
    EXPECT_FALSE(log.IsOpen());
}

TEST(LogFile, UnwritableDirectoryDoesNotCrashAndIsReported) {
    LogFile log;
    // The path is built by appending services.log to the directory string exactly as given,
    // trailing slash included.
    log.OpenLog("/nonexistent-kestrune-dir/", kStart);
    log.LogLine("x", kStart);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_THAT(log.OpenError(),
                ::testing::StartsWith("Cannot open /nonexistent-kestrune-dir/services.log"));

    TempDir dir;
    // The same object can be reopened after a failure, and a successful open empties the error
    // text.
    log.OpenLog(dir.path(), kStart);
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.OpenError(), "");
}

TEST(DateTimeText, DayMonthYearAnd24HourClock) {
    struct Case { CivilTime time; const char* text; };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, "30/12/1899 00:00:00"},
        {{2000, 2, 29, 23, 59, 59}, "29/02/2000 23:59:59"},
        {{2026, 12, 12, 14, 30, 5}, "12/12/2026 14:30:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(ToDateTime(c.time)), c.text);
    // DateTime counts days as a double, so noon on the second day after 30/12/1899 is 2 + 0.5 =
    // 2.5, which is why the first case is day 0.
    EXPECT_DOUBLE_EQ(ToDateTime({1900, 1, 1, 12, 0, 0}), 2.5);
}

}  // namespace
}  // namespace kestrune::testing
