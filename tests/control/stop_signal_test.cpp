#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/stop_signal.h"
#include "support/harness.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;

namespace kestrune::testing {
namespace {

// A save that fails on the way out keeps the program up and says why, in
// the log and to the operator; the next signal saves and ends.
TEST(StopSignal, AFailedFinalSaveKeepsTheProgramUpAndTheNextSignalRetries) {
    Harness h;
    // nicks.lst cannot be replaced while a directory with a file in it
    // stands in its place, even for root.
    std::filesystem::create_directories(h.dir.File("nicks.lst/keep"));
    EXPECT_FALSE(StopOnSignal(*h.engine));
    const std::vector<std::string> logged = h.logged();
    ASSERT_FALSE(logged.empty());
    const std::string refusal = logged.back();
    EXPECT_THAT(refusal, ::testing::StartsWith("Not stopping: the final save failed ("));
    EXPECT_THAT(refusal, ::testing::HasSubstr("nicks.lst"));
    EXPECT_THAT(refusal, EndsWith("). Kestrune stays up so that nothing is lost; fix the cause "
                                  "and stop it again to retry the save."));
    ASSERT_EQ(h.console.messageBoxes.size(), 2u);  // the save's own, then the refusal
    EXPECT_EQ(h.console.messageBoxes[1], "Kestrune IRC Services|" + refusal);
    EXPECT_TRUE(h.engine->log.IsOpen());

    std::filesystem::remove_all(h.dir.File("nicks.lst"));
    EXPECT_TRUE(StopOnSignal(*h.engine));
    EXPECT_EQ(std::filesystem::file_size(h.dir.File("nicks.lst")), 1880068u);
    EXPECT_THAT(h.log(), EndsWith(" by local console\r\n"));
}

}  // namespace
}  // namespace kestrune::testing
