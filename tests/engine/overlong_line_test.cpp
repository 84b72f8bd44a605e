// A line longer than a server takes (1022 bytes before CR LF) is not sent,
// and the log says where it was going; shorter ones go out whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

TEST(OverlongLine, ALineOverTheLimitIsLoggedNotSent) {
    // ":NickServ NOTICE joe :Your URL is now set to " is 45 bytes.
    const std::string reply = ":NickServ NOTICE joe :Your URL is now set to ";
    struct Case {
        std::size_t urlLength;
        bool sent;
    };
    const Case cases[] = {{900, true}, {977, true}, {978, false}, {985, false}};
    for (const Case& c : cases) {
        Harness h;
        IdentifiedOwner(h, "joe");
        h.take();
        const std::string url(c.urlLength, 'u');
        const std::size_t logLines = h.logged().size();
        const std::vector<std::string> lines = h.say("joe", "NickServ", "set url " + url);
        std::vector<std::string> logged = h.logged();
        logged.erase(logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(logLines));
        if (c.sent) {
            EXPECT_THAT(lines, ElementsAre(reply + url)) << c.urlLength;
            EXPECT_THAT(logged, IsEmpty()) << c.urlLength;
        } else {
            EXPECT_THAT(lines, IsEmpty()) << c.urlLength;
            EXPECT_THAT(logged, ElementsAre("A line of " + std::to_string(45 + c.urlLength) +
                                            " bytes was not sent (a server takes 1022 at most): "
                                            ":NickServ NOTICE joe"))
                << c.urlLength;
        }
        // Later lines go out as ever.
        EXPECT_THAT(h.say("joe", "NickServ", "set kill on"),
                    ElementsAre(":NickServ NOTICE joe :Your nick kill enforce switch is now "
                                "\002ON\002"));
    }
}

}  // namespace
}  // namespace kestrune::testing
