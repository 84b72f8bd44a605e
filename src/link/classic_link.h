/*
 * Declares ClassicLink, the ServerLink that writes each outbound line in the classic dialect;
 * DialectSwitch owns one and forwards to it while that dialect is in use. All sending shares the
 * line_ buffer, so each call has finished building and sending its line before the next call
 * overwrites the buffer. NetworkNotice sends three lines, and the handshake is the only line that
 * is not passed through the context's SendLine.
 */
#pragma once
// The classic server dialect: users and servers are named by their nicks and
// names, a client is introduced in one NICK line, registered nicks and staff
// modes are marked with SVSMODE, and the network-wide notice goes to the "$"
// masks.
#include <initializer_list>
#include <string>
#include <string_view>

#include "link/server_link.h"

namespace kestrune {

// Because overriding one IntroduceClient would hide the base class's other overloads, the
// using-declaration keeps them callable on this class. The inherited constructor takes the same
// context as the base.
class ClassicLink final : public ServerLink {
public:
    using ServerLink::ServerLink;
    using ServerLink::IntroduceClient;

    // This is the only override here that writes to the socket directly and flushes it itself.
    void Handshake(std::string_view password, std::string_view serverName,
                   std::string_view description) override;
    void Pong(std::string_view token) override;
    void Raw(std::string_view line) override;

    void IntroduceClient(std::string_view nick, std::string_view userName, std::string_view host,
                         std::string_view realName) override;
    void SetClientModes(std::string_view client, std::string_view modes) override;
    void QuitClient(std::string_view client, std::string_view reason) override;
    void IntroduceServer(std::string_view name, std::string_view description) override;
    void RemoveServer(std::string_view name, std::string_view reason) override;

    void Notice(std::string_view from, std::string_view to, std::string_view text) override;
    void Numeric(std::string_view code, std::string_view nick, std::string_view text) override;
    void Wallops(std::string_view text) override;
    void OperatorMessage(std::string_view from, std::string_view text) override;
    void OperatorNotice(std::string_view from, std::string_view text) override;
    void NetworkNotice(std::string_view from, std::string_view text) override;

    // Expressed through ForceUserModes as +r or -r.
    void MarkNickRegistered(std::string_view from, std::string_view nick, bool registered) override;
    void ForceUserModes(std::string_view from, std::string_view nick, std::string_view modes) override;

    void JoinChannel(std::string_view client, std::string_view channel) override;
    // This differs from JoinChannel only in leaving out the ':' before the channel.
    void JoinChannelToEnforce(std::string_view client, std::string_view channel) override;
    void PartChannel(std::string_view client, std::string_view channel) override;
    void PartAllChannels(std::string_view client) override;
    void ChannelMode(std::string_view from, std::string_view channel, std::string_view modes) override;
    void Kick(std::string_view from, std::string_view channel, std::string_view nick,
              std::string_view reason) override;
    void Invite(std::string_view from, std::string_view nick, std::string_view channel) override;
    void SetTopic(std::string_view from, std::string_view channel, std::string_view setter,
                  long long stamp, std::string_view topic) override;
    void ListChannelMembers(std::string_view from, std::string_view channel) override;
    void ListChannelBans(std::string_view from, std::string_view channel) override;

    void AddAutoKill(std::string_view hostMask, std::string_view userMask) override;
    void RemoveAutoKill(std::string_view hostMask, std::string_view userMask) override;

protected:
    // Kept protected so that callers reach it only through the base class's kill path, which does
    // the user bookkeeping; this override only writes the line.
    void SendKill(std::string_view from, std::string_view nick, std::string_view reason) override;

private:
    // ":<from> <command> <parts...>" with the parts written as given.
    void SendFrom(std::string_view from, std::string_view command,
                  std::initializer_list<std::string_view> parts);
    // Identical to SendFrom, with the services server's current name as the source.
    void SendFromServer(std::string_view command, std::initializer_list<std::string_view> parts);

    // Reused between lines so that sending allocates nothing per line.
    std::string line_;
};

}  // namespace kestrune
