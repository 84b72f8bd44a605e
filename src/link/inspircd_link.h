#pragma once
// The InspIRCd 3 dialect (server protocol 1205), outbound: users are named
// by UID and servers by SID on the wire, channels carry their creation
// time, registered nicks are marked with +r and the account name, network
// notices to the staff are server notices, and AutoKills are G-lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "link/inspircd_ids.h"
#include "link/inspircd_network.h"
#include "link/server_link.h"

namespace kestrune {

class InspircdLink final : public ServerLink {
public:
    InspircdLink(ServiceContext& ctx, std::string sid);
    using ServerLink::IntroduceClient;

    // What the dialect knows of the network; the inbound side keeps it.
    InspircdNetwork& Network() { return network_; }
    const std::string& Sid() const { return sid_; }
    // Whether id is the services server or one of its jupes.
    bool IsOurServer(std::string_view id) const;
    // The uplink's SID, learned from its SERVER line.
    void SetUplinkSid(std::string_view sid) { uplinkSid_ = std::string(sid); }
    const std::string& UplinkSid() const { return uplinkSid_; }
    // A server left the network: a jupe that waited for its name goes in.
    void ServerGone(std::string_view name);
    // The lines the dialect answers for the uplink, in the classic form: the
    // member and ban lists InspIRCd gives no other server. Taken once.
    std::vector<std::string> TakeAnswers() { return std::move(answers_); }
    // The uplink has told us all its servers: the jupes that waited for that
    // go in, unless a real server holds the name.
    void UplinkBurstEnded();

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

    void MarkNickRegistered(std::string_view from, std::string_view nick, bool registered) override;
    void ForceUserModes(std::string_view from, std::string_view nick, std::string_view modes) override;

    void JoinChannel(std::string_view client, std::string_view channel) override;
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
    void SendKill(std::string_view from, std::string_view nick, std::string_view reason) override;

private:
    std::int64_t UnixNow() const;
    // The wire id of a sender: our SID for the services server's name, the
    // UID of one of our clients, else the text as it is.
    std::string SourceId(std::string_view from) const;
    // The UID of a user by nick, or the nick when the user is unknown (the
    // server takes a nick there too and drops what names nobody).
    std::string TargetId(std::string_view nick) const;
    // The creation time to send for a channel: the one the network told us,
    // or now for a channel we would create.
    std::int64_t ChannelTime(std::string_view channel) const;
    // Mode letters with their parameters, prefix-mode parameters named by
    // UID; the bans are kept as the services set and lift them.
    std::string WireModes(std::string_view channel, std::string_view modes);
    void Send(const std::string& line);

    std::string sid_;
    std::string uplinkSid_;
    UidSequence uids_;
    InspircdNetwork network_;
    std::unordered_map<std::string, std::string> jupeSids_;  // folded name -> SID
    // Jupes of names a real server still holds: introducing one now would
    // make the uplink drop the whole link, so it waits for that server's
    // SQUIT. Folded name -> name and description.
    std::unordered_map<std::string, std::pair<std::string, std::string>> waitingJupes_;
    bool uplinkBurstEnded_ = false;
    std::vector<std::string> answers_;
    std::unordered_map<std::string, std::string> accounts_;  // uid -> account we set
};

}  // namespace kestrune
