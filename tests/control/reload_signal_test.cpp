#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/reload_signal.h"
#include "support/harness.h"

namespace kestrune::testing {
namespace {

// A rotation moves services.log away and SIGHUP follows: the lines after it
// go to the new file, the rotated one keeps what it had.
TEST(ReloadSignal, ReopensTheLogAfterARotationAndReadsTheListsAgain) {
    Harness h;
    h.engine->LogLine("before the rotation");
    std::filesystem::rename(h.dir.File("services.log"), h.dir.File("services.log.1"));
    const std::string rotated = ReadFile(h.dir.File("services.log.1"));
    WriteFile(h.dir.File("services.conf"), "K:*.evil.example:*:bad\r\n");

    OnReloadSignal(*h.engine);
    h.engine->LogLine("after the rotation");

    EXPECT_EQ(ReadFile(h.dir.File("services.log")),
              "[12/12/2026 14:30:05] services.log reopened.\r\n"
              "[12/12/2026 14:30:05] services.conf read again: 1 AutoKills, 0 services ignores, "
              "0 clone limits, 0 jupes.\r\n"
              "[12/12/2026 14:30:05] after the rotation\r\n");
    EXPECT_EQ(ReadFile(h.dir.File("services.log.1")), rotated);
    EXPECT_THAT(rotated, ::testing::EndsWith("before the rotation\r\n"));
    EXPECT_EQ(h.engine->lists.AutoKillCount, 1);
}

}  // namespace
}  // namespace kestrune::testing
