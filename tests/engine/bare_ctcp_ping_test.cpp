// A bare CTCP PING ("\001PING\001", as some clients send it) is echoed like
// any other, from the service that received it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

TEST(BareCtcpPing, IsEchoedWhole) {
    struct Case {
        const char* target;
        const char* text;
        const char* answer;
    };
    const Case cases[] = {
        {"NickServ", "\001PING\001", ":NickServ NOTICE JOE :\001PING\001"},
        {"memoserv", "\001PING\001", ":MemoServ NOTICE JOE :\001PING\001"},
        {"CHANSERV", "\001PING\001", ":ChanServ NOTICE JOE :\001PING\001"},
        // Not an IRC operator: the operator service answers a ping all the same.
        {"OperServ", "\001PING\001", ":OperServ NOTICE JOE :\001PING\001"},
        {"NickServ", "\001PING\001 1700000000", ":NickServ NOTICE JOE :\001PING\001 1700000000"},
        // The usual form, for comparison.
        {"NickServ", "\001PING 1700000000 123\001", ":NickServ NOTICE JOE :\001PING 1700000000 123\001"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.introduce("joe", "joe", "a.example.org");
        h.take();
        EXPECT_THAT(h.say("JOE", c.target, c.text), ElementsAre(c.answer)) << c.target << " " << c.text;
        EXPECT_THAT(h.logged(), ::testing::IsEmpty()) << c.text;
    }
}

}  // namespace
}  // namespace kestrune::testing
