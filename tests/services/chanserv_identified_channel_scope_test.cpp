// Identifying to a channel gives founder rights in that channel only: a user
// identified to a channel of their own has no standing in another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {
namespace {

TEST(ChanServIdentifiedChannelScope, NoRightsInAnotherChannel) {
    Harness h;
    // boss is set up first and registers #other, becoming its founder. mal therefore has no
    // standing there beyond what the commands below try.
    IdentifiedOwner(h, "boss");
    h.say("boss", "ChanServ", "register #other bosspw The other channel");
    IdentifiedOwner(h, "mal");
    // mal registers a channel of its own, which also identifies mal to it. The point is that mal
    // holds founder rights, but only for #own.
    h.say("mal", "ChanServ", "register #own malpw My channel");  // identifies mal to #own
    // ASSERT rather than EXPECT: every case below relies on mal being identified to #own and to no
    // other channel.
    ASSERT_EQ(h.user("mal").IdentifiedChannel, FindChannel(*h.engine->channels, "#own"));
    // Discards the registration output so each say below returns only the lines answering its own
    // command.
    h.take();

    struct Case {
        const char* command;
        std::vector<std::string> texts;
    };
    // Each command targets #other and is refused, each with the wording and the level its own
    // check uses. ACC shows mal's level there as 0. The last case repeats the URL change on #own,
    // where it is served, so the refusals come from the channel and not from the command.
    const Case cases[] = {
        {"set #other url http://mal.example",
         {"That command needs password identification.", "/msg ChanServ IDENTIFY #other <password>"}},
        {"cofounder #other add mal", {"Access denied.  You must be identified to ChanServ."}},
        {"sop #other add mal", {"Access denied.  You must be a Co-Founder or above."}},
        {"aop #other add mal", {"You must have SOP access or higher."}},
        {"akick #other add *!*@*", {"You must have SOP access or higher."}},
        {"avoice #other add mal", {"You must have SOP access or higher."}},
        {"aop #other list", {"Access denied.  You must have AutoVoice access or higher."}},
        {"op #other mal", {"Access denied. You must have AOP access or higher."}},
        {"mode #other -nt", {"Access denied. You must have AOP access or higher."}},
        {"invite #other", {"Access denied.  You must have AutoVoice access or higher."}},
        {"acc #other mal", {"ACC #other mal user@mal.example.org 0"}},
        {"drop #other",
         {"That command requires password authentication.",
          "Retry after typing /msg ChanServ IDENTIFY #other <password>"}},
        // In the channel identified to, the same request is served.
        {"set #own url http://mal.example", {"URL of #own set to http://mal.example"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        // Each reply text becomes a NOTICE from ChanServ to mal, so both the wording and the
        // number of lines are compared.
        for (const std::string& text : c.texts) expected.push_back(":ChanServ NOTICE mal :" + text);
        EXPECT_EQ(h.say("mal", "ChanServ", c.command), expected) << c.command;
    }
    // After all the refused commands, #other keeps an empty URL and its five access and autokick
    // lists still sum to zero, so no refusal stored anything.
    const ChannelRecord& other =
        h.engine->channels->Channels[FindChannel(*h.engine->channels, "#other")];
    EXPECT_EQ(other.Url.str(), "");
    EXPECT_EQ(other.CofounderCount + other.SopCount + other.AopCount + other.AvoiceCount +
                  other.AkickCount,
              0);
}

}  // namespace
}  // namespace kestrune::testing
