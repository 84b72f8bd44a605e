#pragma once
// The dialect in use for the link now open, both ways: the classic one, or
// InspIRCd 3 with the services server's SID. The choice is made when a link
// is opened (the console's setting at that moment) and holds until the next
// one; every line to the network is built by the chosen dialect, and every
// line received is read by its parser.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "link/classic_link.h"
#include "link/classic_parser.h"
#include "link/link_events.h"
#include "link/server_link.h"

namespace kestrune {

class InspircdLink;
class InspircdParser;

class DialectSwitch final : public ServerLink {
public:
    explicit DialectSwitch(ServiceContext& ctx);
    ~DialectSwitch() override;
    using ServerLink::IntroduceClient;

    void UseClassic();
    void UseInspircd(std::string_view sid);
    // One received line to its events; with InspIRCd, then the member and
    // ban lists the services asked for while handling them, which that
    // dialect answers itself.
    void Parse(std::string_view line, LinkEvents& events);

    void Handshake(std::string_view password, std::string_view serverName,
                   std::string_view description) override {
        current_->Handshake(password, serverName, description);
    }
    void Pong(std::string_view token) override { current_->Pong(token); }
    void Raw(std::string_view line) override { current_->Raw(line); }
    void IntroduceClient(std::string_view nick, std::string_view userName, std::string_view host,
                         std::string_view realName) override {
        current_->IntroduceClient(nick, userName, host, realName);
    }
    void SetClientModes(std::string_view client, std::string_view modes) override {
        current_->SetClientModes(client, modes);
    }
    void QuitClient(std::string_view client, std::string_view reason) override {
        current_->QuitClient(client, reason);
    }
    void IntroduceServer(std::string_view name, std::string_view description) override {
        current_->IntroduceServer(name, description);
    }
    void RemoveServer(std::string_view name, std::string_view reason) override {
        current_->RemoveServer(name, reason);
    }
    void Notice(std::string_view from, std::string_view to, std::string_view text) override {
        current_->Notice(from, to, text);
    }
    void Numeric(std::string_view code, std::string_view nick, std::string_view text) override {
        current_->Numeric(code, nick, text);
    }
    void Wallops(std::string_view text) override { current_->Wallops(text); }
    void OperatorMessage(std::string_view from, std::string_view text) override {
        current_->OperatorMessage(from, text);
    }
    void OperatorNotice(std::string_view from, std::string_view text) override {
        current_->OperatorNotice(from, text);
    }
    void NetworkNotice(std::string_view from, std::string_view text) override {
        current_->NetworkNotice(from, text);
    }
    void MarkNickRegistered(std::string_view from, std::string_view nick, bool registered) override {
        current_->MarkNickRegistered(from, nick, registered);
    }
    void ForceUserModes(std::string_view from, std::string_view nick, std::string_view modes) override {
        current_->ForceUserModes(from, nick, modes);
    }
    void JoinChannel(std::string_view client, std::string_view channel) override {
        current_->JoinChannel(client, channel);
    }
    void JoinChannelToEnforce(std::string_view client, std::string_view channel) override {
        current_->JoinChannelToEnforce(client, channel);
    }
    void PartChannel(std::string_view client, std::string_view channel) override {
        current_->PartChannel(client, channel);
    }
    void PartAllChannels(std::string_view client) override { current_->PartAllChannels(client); }
    void ChannelMode(std::string_view from, std::string_view channel, std::string_view modes) override {
        current_->ChannelMode(from, channel, modes);
    }
    void Kick(std::string_view from, std::string_view channel, std::string_view nick,
              std::string_view reason) override {
        current_->Kick(from, channel, nick, reason);
    }
    void Invite(std::string_view from, std::string_view nick, std::string_view channel) override {
        current_->Invite(from, nick, channel);
    }
    void SetTopic(std::string_view from, std::string_view channel, std::string_view setter,
                  long long stamp, std::string_view topic) override {
        current_->SetTopic(from, channel, setter, stamp, topic);
    }
    void ListChannelMembers(std::string_view from, std::string_view channel) override {
        current_->ListChannelMembers(from, channel);
    }
    void ListChannelBans(std::string_view from, std::string_view channel) override {
        current_->ListChannelBans(from, channel);
    }
    void AddAutoKill(std::string_view hostMask, std::string_view userMask) override {
        current_->AddAutoKill(hostMask, userMask);
    }
    void RemoveAutoKill(std::string_view hostMask, std::string_view userMask) override {
        current_->RemoveAutoKill(hostMask, userMask);
    }

protected:
    // The chosen dialect's kill line; this switch's KillUser does the
    // bookkeeping once (nick may name a table entry that a removal moves).
    void SendKill(std::string_view from, std::string_view nick, std::string_view reason) override {
        SendKillThrough(*current_, from, nick, reason);
    }

private:
    ClassicLink classic_;
    ClassicParser classicParser_;
    std::unique_ptr<InspircdLink> inspircd_;
    std::unique_ptr<InspircdParser> inspircdParser_;
    ServerLink* current_;
};

// The parser of whichever dialect the switch has in use.
class DialectParser final : public LinkParser {
public:
    explicit DialectParser(DialectSwitch& dialects) : dialects_(dialects) {}
    void Parse(std::string_view line, LinkEvents& events) override { dialects_.Parse(line, events); }

private:
    DialectSwitch& dialects_;
};

}  // namespace kestrune
