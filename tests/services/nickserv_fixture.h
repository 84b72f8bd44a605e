#pragma once
// A harness with helpers for talking to NickServ as users on the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace kestrune::testing {

class NickServTest : public ::testing::Test {
protected:
    // Puts nick on the network; the lines that made are dropped.
    void Connect(std::string_view nick, std::string_view user = "joe",
                 std::string_view host = "ppp23.dial.example.org",
                 std::string_view realName = "Joe Bloggs") {
        h.introduce(nick, user, host, realName);
        h.take();
    }

    // nick's message to NickServ; returns the lines sent in answer and drops
    // whatever was sent before.
    std::vector<std::string> Say(std::string_view nick, std::string_view text) {
        h.take();
        return h.say(nick, "NickServ", text);
    }

    static std::string Notice(std::string_view to, std::string_view text) {
        return ":NickServ NOTICE " + std::string(to) + " :" + std::string(text);
    }
    static std::vector<std::string> Notices(std::string_view to,
                                            std::initializer_list<std::string_view> texts) {
        std::vector<std::string> lines;
        for (std::string_view text : texts) lines.push_back(Notice(to, text));
        return lines;
    }

    // Connects nick and registers it with password.
    void Register(std::string_view nick, std::string_view password,
                  std::string_view host = "ppp23.dial.example.org") {
        Connect(nick, "joe", host);
        Say(nick, "register " + std::string(password));
    }

    std::uint16_t Find(std::string_view nick) { return FindNick(*h.engine->nicks, nick); }
    NickRecord& Rec(std::string_view nick) {
        const std::uint16_t index = Find(nick);
        EXPECT_NE(index, 0) << nick << " is not registered";
        return h.engine->nicks->NickTable[index];
    }
    NickStore& store() { return *h.engine->nicks; }

    Harness h;
};

}  // namespace kestrune::testing
