// ChanServ REGISTER takes its description from the third word on: an empty
// third word is no description.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {
namespace {

TEST(ChanServRegisterEmptyWord, AnEmptyThirdWordIsNoDescription) {
    struct Case {
        const char* command;
        const char* stored;  // the description kept, nullptr when refused
    };
    // Two blanks after the password make the third word empty, so the request is refused even
    // though words follow. Only blanks after the password are likewise refused. Once the
    // description starts, inner double blanks are kept as typed, and a single word is a valid
    // description.
    const Case cases[] = {
        {"register #X pw  two words", nullptr},
        {"register #X pw   ", nullptr},
        {"register #X pw two  words", "two  words"},
        {"register #X pw one", "one"},
    };
    for (const Case& c : cases) {
        // A fresh Harness for each case means #X is never left registered by an earlier case, so
        // every case starts from an empty table.
        Harness h;
        IdentifiedOwner(h, "joe");
        h.take();
        const std::vector<std::string> lines = h.say("joe", "ChanServ", c.command);
        const std::uint16_t channel = FindChannel(*h.engine->channels, "#X");
        if (c.stored == nullptr) {
            EXPECT_EQ(lines, (std::vector<std::string>{
                                 ":ChanServ NOTICE joe :Invalid syntax.",
                                 ":ChanServ NOTICE joe :/msg ChanServ REGISTER #channel "
                                 "<password> <description>"}))
                << c.command;
            // Refusal leaves no channel (FindChannel returns 0 for a missing name), and joe is not
            // identified to any channel.
            EXPECT_EQ(channel, 0) << c.command;
            EXPECT_EQ(h.user("joe").IdentifiedChannel, 0) << c.command;
            continue;
        }
        EXPECT_EQ(lines, (std::vector<std::string>{
                             ":ChanServ NOTICE joe :The channel #X is now registered to you.",
                             ":ChanServ NOTICE joe :Your password is pw, write it down for "
                             "further use.  Also, passwords are CaSe SeNsItIvE."}))
            << c.command;
        // ASSERT so the slot index is known to be valid before it is used to read the record.
        ASSERT_NE(channel, 0) << c.command;
        // The stored description is compared with the text after the password, blanks included.
        EXPECT_EQ(h.engine->channels->Channels[channel].Description.str(), c.stored) << c.command;
    }
}

}  // namespace
}  // namespace kestrune::testing
