#pragma once
// A harness with helpers for talking to ChanServ and for channel events.
// Nicks are in capitals: the uplink's one-line NICK form is upper-cased by the
// dispatcher, so online entries hold them that way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {

class ChanServTest : public ::testing::Test {
protected:
    // nick's message to ChanServ; returns the lines sent in answer.
    std::vector<std::string> Say(std::string_view nick, std::string_view text) {
        return h.say(nick, "ChanServ", text);
    }
    // A server line; returns the lines sent in answer.
    std::vector<std::string> Feed(std::string_view line) {
        h.take();
        h.feed(line);
        return h.take();
    }

    static std::string Notice(std::string_view to, std::string_view text) {
        return ":ChanServ NOTICE " + std::string(to) + " :" + std::string(text);
    }
    static std::vector<std::string> Notices(std::string_view to,
                                            std::initializer_list<std::string_view> texts) {
        std::vector<std::string> lines;
        for (std::string_view text : texts) lines.push_back(Notice(to, text));
        return lines;
    }

    // nick registered, online from its recorded address and identified to NickServ.
    void Owner(std::string_view nick) {
        IdentifiedOwner(h, nick);
        h.take();
    }
    // Someone online under nick from user@host, not registered.
    void Stranger(std::string_view nick, std::string_view host = "elsewhere.example.net") {
        h.introduce(nick, "guest", host);
        h.take();
    }
    // founder (an Owner) registers channel with password "chanpass".
    std::uint16_t Registered(std::string_view founder, std::string_view channel) {
        Say(founder, "REGISTER " + std::string(channel) + " chanpass A test channel");
        const std::uint16_t index = Find(channel);
        EXPECT_NE(index, 0) << channel << " was not registered";
        return index;
    }

    std::uint16_t Find(std::string_view channel) { return FindChannel(*h.engine->channels, channel); }
    ChannelRecord& Chan(std::string_view channel) { return h.engine->channels->Channels[Find(channel)]; }
    ChannelTable& table() { return *h.engine->channels; }

    Harness h;
};

}  // namespace kestrune::testing
