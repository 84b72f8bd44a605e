// OperServ MKILL matches the nick part of its mask in any case; the user and
// host parts are matched as typed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

TEST(OperServMkillCase, TheNickPartMatchesInAnyCase) {
    struct Case {
        const char* mask;
        std::vector<std::string> killed;  // nicks, in the order killed
    };
    const Case cases[] = {
        {"Ign!*@*", {"IGN"}},                // the uplink gave the nick in capitals
        {"ign!ign@host.example.net", {"IGN"}},
        {"IGN[1]!*@*", {"IGN[1]"}},
        {"ign{1}!*@*", {"IGN[1]"}},          // '[' and '{' are one letter
        {"i*!*@*", {"IGN", "IGN[1]"}},
        {"Ig!*@*", {}},                      // '!' still ends the nick
        {"*!IGN@*", {}},                     // the user name as typed
        {"*!*@HOST.example.net", {}},        // the host as typed
    };
    for (const Case& c : cases) {
        Harness h;
        h.introduce("Op", "op", "op.example.org");
        h.oper("Op");
        h.introduce("Ign", "ign", "host.example.net");
        h.introduce("Ign[1]", "ign", "host.example.net");
        h.take();
        std::vector<std::string> expected;
        for (const std::string& nick : c.killed) {
            expected.push_back(":services.kestrune.net KILL " + nick +
                               " :(services.kestrune.net (WhoKill " + c.mask + " by OP: bye))");
        }
        expected.push_back(":OperServ NOTICE OP :" + std::to_string(c.killed.size()) +
                           " user(s) killed matching " + c.mask);
        EXPECT_EQ(h.say("OP", "OperServ", std::string("mkill ") + c.mask + " bye"), expected)
            << c.mask;
        EXPECT_EQ(h.engine->users.Count(), 3 - c.killed.size()) << c.mask;
    }
}

}  // namespace
}  // namespace kestrune::testing
