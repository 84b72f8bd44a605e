// The flood count decays every second link tick: a period that reached the
// warning count starts the next one at 3, any other at 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/connection.h"
#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

const char* const kWarning =
    ":NickServ NOTICE JOE :Please do not send messages so quickly.  Sending many messages in a "
    "short period of time will degrade the general speed and performance of Services.";
const char* const kAnswer = ":NickServ NOTICE JOE :ACC nobody unknown@unknown -1";

// One flood period: two link ticks.
void EndPeriod(Harness& h) {
    OnLinkTick(*h.engine);
    OnLinkTick(*h.engine);
}

TEST(FloodDecay, TheCountAfterAPeriod) {
    struct Case { int before; int after; };
    const Case cases[] = {{0, 0}, {1, 0}, {5, 0}, {6, 3}, {7, 3}, {255, 3}};
    for (const Case& c : cases) {
        Harness h;
        h.introduce("joe", "joe", "a.example.org");
        h.user("joe").FloodCount = static_cast<std::uint8_t>(c.before);
        EndPeriod(h);
        EXPECT_EQ(h.user("joe").FloodCount, c.after) << c.before;
    }
}

// A user warned at the 6th message who then stops starts the next period at
// 3, and is warned at its 3rd message.
TEST(FloodDecay, AWarnedUserIsWarnedSoonerNextPeriod) {
    Harness h;
    h.introduce("joe", "joe", "a.example.org");
    h.take();
    for (int n = 1; n <= 5; ++n) h.feed(":JOE PRIVMSG NickServ :acc nobody");
    h.feed(":JOE PRIVMSG NickServ :acc nobody");
    EXPECT_THAT(h.take(), ElementsAre(kAnswer, kAnswer, kAnswer, kAnswer, kAnswer, kWarning));
    EndPeriod(h);
    for (int n = 1; n <= 4; ++n) h.feed(":JOE PRIVMSG NickServ :acc nobody");
    EXPECT_THAT(h.take(), ElementsAre(kAnswer, kAnswer, kWarning));
}

}  // namespace
}  // namespace kestrune::testing
