#pragma once
// Every line the services send to the network goes through a ServerLink: the
// services and the engine say what they mean (introduce a client, kill a
// user, set modes on a channel, tell the network) and the dialect of the
// uplink chooses the lines. Users, clients and servers are named as the
// services know them (nick, server name); a dialect that names them on the
// wire by an id of its own maps the name to the id itself.
#include <string_view>

namespace kestrune {

class ServiceContext;

class ServerLink {
public:
    explicit ServerLink(ServiceContext& ctx) : ctx_(ctx) {}
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;
    virtual ~ServerLink() = default;

    // The link.
    // The first lines of a link, written as soon as the socket is open:
    // before the uplink accepts us, nothing else may go out.
    virtual void Handshake(std::string_view password, std::string_view serverName,
                           std::string_view description) = 0;
    // The answer to a PING; token is what followed the PING word.
    virtual void Pong(std::string_view token) = 0;
    // A line exactly as an operator typed it.
    virtual void Raw(std::string_view line) = 0;

    // Clients of the services server: the four services, enforcers, clones.
    virtual void IntroduceClient(std::string_view nick, std::string_view userName,
                                 std::string_view host, std::string_view realName) = 0;
    // The same with the services server's name as the host.
    void IntroduceClient(std::string_view nick, std::string_view userName,
                         std::string_view realName);
    // Modes a client of ours sets on itself.
    virtual void SetClientModes(std::string_view client, std::string_view modes) = 0;
    virtual void QuitClient(std::string_view client, std::string_view reason) = 0;

    // Servers of ours beside the services server (jupes), and taking a server
    // off the network in the services server's name.
    virtual void IntroduceServer(std::string_view name, std::string_view description) = 0;
    virtual void RemoveServer(std::string_view name, std::string_view reason) = 0;

    // Messages.
    virtual void Notice(std::string_view from, std::string_view to, std::string_view text) = 0;
    // A notice answering a user: a blank line goes out as one blank, which
    // clients show as an empty line where an empty text would be dropped.
    void Reply(std::string_view from, std::string_view to, std::string_view text);
    // A numeric reply from the services server; text holds its parameters.
    virtual void Numeric(std::string_view code, std::string_view nick, std::string_view text) = 0;
    // To the operators who watch the network, from the services server.
    virtual void Wallops(std::string_view text) = 0;
    // To the network's operators from a client of ours.
    virtual void OperatorMessage(std::string_view from, std::string_view text) = 0;
    // A notice every server shows its operators, from a client or the
    // services server.
    virtual void OperatorNotice(std::string_view from, std::string_view text) = 0;
    // A notice to every user on the network from a client of ours.
    virtual void NetworkNotice(std::string_view from, std::string_view text) = 0;

    // Users.
    // The user leaves the network, and with it the table; the nick's
    // enforcement ends. The server does not echo our own KILL back, so every
    // kill the services make goes through here.
    void KillUser(std::string_view from, std::string_view nick, std::string_view reason);
    // Whether the user now holds the registered nick it is using.
    virtual void MarkNickRegistered(std::string_view from, std::string_view nick,
                                    bool registered) = 0;
    // User modes the services put on or take off a user (the staff modes).
    virtual void ForceUserModes(std::string_view from, std::string_view nick,
                                std::string_view modes) = 0;

    // Channels.
    virtual void JoinChannel(std::string_view client, std::string_view channel) = 0;
    // The join the channel service makes to enforce a channel's rules on
    // someone who joined it.
    virtual void JoinChannelToEnforce(std::string_view client, std::string_view channel) = 0;
    virtual void PartChannel(std::string_view client, std::string_view channel) = 0;
    // The client leaves every channel it is in.
    virtual void PartAllChannels(std::string_view client) = 0;
    // modes: the mode letters and their parameters, as one text; empty asks
    // for nothing but the channel's modes.
    virtual void ChannelMode(std::string_view from, std::string_view channel,
                             std::string_view modes) = 0;
    virtual void Kick(std::string_view from, std::string_view channel, std::string_view nick,
                      std::string_view reason) = 0;
    virtual void Invite(std::string_view from, std::string_view nick, std::string_view channel) = 0;
    // The topic with who set it and when (seconds since 1970).
    virtual void SetTopic(std::string_view from, std::string_view channel, std::string_view setter,
                          long long stamp, std::string_view topic) = 0;
    // The server answers with one member reply each and the end of the list.
    virtual void ListChannelMembers(std::string_view from, std::string_view channel) = 0;
    // The server answers with one ban entry each and the end of the list.
    virtual void ListChannelBans(std::string_view from, std::string_view channel) = 0;

    // Network bans, from the services server.
    virtual void AddAutoKill(std::string_view hostMask, std::string_view userMask) = 0;
    virtual void RemoveAutoKill(std::string_view hostMask, std::string_view userMask) = 0;

protected:
    virtual void SendKill(std::string_view from, std::string_view nick, std::string_view reason) = 0;
    // For a link that hands its lines to another: that link's kill line
    // alone, the bookkeeping left to the caller's KillUser.
    static void SendKillThrough(ServerLink& other, std::string_view from, std::string_view nick,
                                std::string_view reason) {
        other.SendKill(from, nick, reason);
    }

    ServiceContext& ctx_;
};

}  // namespace kestrune
