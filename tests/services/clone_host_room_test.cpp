// Users count as clones of one another by their host as the table keeps it:
// the first 64 bytes. A host of exactly 64 bytes counts whole, a longer one
// by its first 64, and hosts that differ in their 64th byte apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

TEST(CloneHostRoom, TheFourthUserFromAHostIsAClone) {
    const std::string host64 = std::string(56, 'h') + ".example";  // 64 bytes
    ASSERT_EQ(host64.size(), 64u);
    std::string other64 = host64;
    other64.back() = 'X';
    struct Case {
        const char* what;
        std::vector<std::string> hosts;  // of the four users, in order
        bool warned;                     // the fourth gets the clone alert
    };
    const Case cases[] = {
        {"64 bytes", {host64, host64, host64, host64}, true},
        {"cut to 64", {host64 + "a", host64 + "bb", host64, host64 + ".net"}, true},
        {"64th byte differs", {host64, host64, host64, other64}, false},
    };
    for (const Case& c : cases) {
        Harness h;
        for (int n = 1; n <= 3; ++n) {
            const std::string nick = "C" + std::to_string(n);
            EXPECT_THAT(h.introduce(nick, "u", c.hosts[n - 1]),
                        ElementsAre(":NickServ SVSMODE " + nick + " -r"))
                << c.what;
        }
        const std::vector<std::string> lines = h.introduce("C4", "u", c.hosts[3]);
        if (c.warned) {
            EXPECT_THAT(lines, ElementsAre(":NickServ SVSMODE C4 -r",
                                           ":services.kestrune.net GNOTICE :\002Clone Alert:\002 "
                                           "4 clients from C4!u@" + host64))
                << c.what;
        } else {
            EXPECT_THAT(lines, ElementsAre(":NickServ SVSMODE C4 -r")) << c.what;
        }
    }
}

}  // namespace
}  // namespace kestrune::testing
