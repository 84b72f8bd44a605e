#pragma once
// A registered channel straight in the store, with one online user in each
// standing it gives, for ChanServ tests that must not depend on REGISTER.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {

// #Chat, password "chanpass", founded by Founder. Online and recognised by
// their recorded address: Founder, Cofounder, Sop, Aop and Voice, each on
// the list their name says, and Nobody, registered but on no list. Guest is
// online with no registered nick.
class ChanServChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nick : {"Founder", "Cofounder", "Sop", "Aop", "Voice", "Nobody"}) {
            RegisterNick(h, nick);
            OwnerOnline(h, nick);
        }
        h.introduce("Guest", "guest", "guest.example.net");
        chat = AddTestChannel("#Chat", "Founder", "chanpass");
        OnList(ChannelList::Cofounder, chat, "Cofounder");
        OnList(ChannelList::Sop, chat, "Sop");
        OnList(ChannelList::Aop, chat, "Aop");
        OnList(ChannelList::Avoice, chat, "Voice");
        h.take();
    }

    // A channel as REGISTER leaves it; returns its index.
    std::uint16_t AddTestChannel(std::string_view name, std::string_view founder,
                                 std::string_view password) {
        const std::uint16_t index =
            AddChannel(*h.engine->channels, *h.engine->nicks, name,
                       FindNick(*h.engine->nicks, founder), password, "A place to talk", h.clock.Now());
        EXPECT_NE(index, 0);
        return index;
    }
    void OnList(ChannelList list, std::uint16_t channel, std::string_view nickOrMask) {
        EXPECT_EQ(AddToChannelList(*h.engine->channels, *h.engine->nicks, list, channel, nickOrMask),
                  kListAdded);
    }

    // nick's message to ChanServ; returns the lines it made.
    std::vector<std::string> Ask(std::string_view nick, std::string_view text) {
        return h.say(nick, "ChanServ", text);
    }
    static std::string Notice(std::string_view to, std::string_view text) {
        return ":ChanServ NOTICE " + std::string(to) + " :" + std::string(text);
    }
    static std::vector<std::string> Notices(std::string_view to,
                                            std::initializer_list<std::string_view> texts) {
        std::vector<std::string> lines;
        for (const std::string_view text : texts) lines.push_back(Notice(to, text));
        return lines;
    }

    // The replies to a SET PASSWD that took.
    static std::vector<std::string> PasswordChanged(std::string_view to, std::string_view name,
                                                    std::string_view password) {
        return Notices(to, {"The channel password for " + std::string(name) + " is now \002" +
                                std::string(password) + "\002.",
                            "Please remember your password.",
                            "Remember, passwords are CaSE SenSITiVE (like 'muffin' would not "
                            "qualify for 'MufFin')"});
    }

    // The user online as nick proved the channel password.
    void Identify(std::string_view nick, std::uint16_t channel) {
        h.user(nick).IdentifiedChannel = channel;
    }
    ChannelRecord& Channel(std::uint16_t index) { return h.engine->channels->Channels[index]; }
    // The bytes of the whole channel table, to show that a refusal changed nothing.
    std::string TableBytes() const {
        return std::string(reinterpret_cast<const char*>(h.engine->channels.get()),
                           sizeof(ChannelTable));
    }

    Harness h;
    std::uint16_t chat = 0;
};

}  // namespace kestrune::testing
