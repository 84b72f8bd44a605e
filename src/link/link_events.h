#pragma once
// What the uplink tells us, as events with named fields. A dialect's parser
// turns each received line into at most one event; the engine hands them to
// whoever acts on them. The texts are views into the received line, valid
// while its event is handled.
#include <string_view>

namespace kestrune {

// A user joined the network.
struct UserIntroduced {
    std::string_view nick;
    std::string_view userName;  // as the server sent it, a leading '~' included
    std::string_view host;
    std::string_view realName;
};

struct NickChanged {
    std::string_view oldNick;
    std::string_view newNick;  // empty when the line named none
};

struct UserQuit {
    std::string_view nick;
};

struct UserKilled {
    std::string_view killer;
    std::string_view victim;
    std::string_view reason;  // what follows the kill path, as the line gave it
};

// A user changed its own modes.
struct UserModeChanged {
    std::string_view nick;
    std::string_view modes;
};

struct BackFromAway {
    std::string_view nick;
};

// One user joined one or more channels.
struct ChannelsJoined {
    std::string_view nick;
    std::string_view channels;  // comma-separated as the line gave them
};

struct ChannelModeChanged {
    std::string_view source;      // a nick or a server name
    std::string_view channel;
    std::string_view modes;       // the mode letters and signs
    std::string_view parameters;  // their parameters, blank-separated
};

struct TopicChanged {
    std::string_view source;  // a nick or a server name
    std::string_view channel;
    std::string_view stamp;   // the topic's time as the line gave it
    std::string_view text;
};

// A private message to some target, the services among them.
struct PrivateMessage {
    std::string_view sender;
    std::string_view target;
    // The message as the line carried it, its leading ':' included.
    std::string_view message;
};

enum class ServerQueryKind { Motd, Version, Admin, Stats, Info };

// A user's query of the services server.
struct ServerQuery {
    ServerQueryKind kind;
    std::string_view nick;    // who asked, empty when the line named nobody
    std::string_view letter;  // STATS only: the report asked for
};

// One entry of a channel's ban list, asked for by the services.
struct BanListEntry {
    std::string_view channel;
    std::string_view mask;
};

// One member of a channel, listed for the services.
struct WhoReply {
    std::string_view askedBy;
    std::string_view channel;
    std::string_view nick;
};

// A notice or message to the network's operators that the services log.
struct OperatorBroadcast {
    bool wallops;  // WALLOPS, else a global server notice
    std::string_view source;
    std::string_view text;
};

// The uplink is closing the link.
struct LinkError {
    std::string_view message;
    // The word after the closed client's name in a "Closing Link:" message:
    // who closed it.
    std::string_view closer;
};

// The uplink's own SERVER line: the link is accepted.
struct UplinkAccepted {
    std::string_view name;  // the uplink's server name, as the line gave it
};

struct ServerIntroduced {
    std::string_view name;  // as the line gave it
};

struct ServerQuit {
    std::string_view source;
    std::string_view name;  // as the line gave it
};

// Whoever acts on the events: the engine.
class LinkEvents {
public:
    virtual ~LinkEvents() = default;

    virtual void OnPing(std::string_view token) = 0;
    virtual void OnUplinkAccepted(const UplinkAccepted& event) = 0;
    virtual void OnLinkError(const LinkError& event) = 0;
    virtual void OnServerIntroduced(const ServerIntroduced& event) = 0;
    virtual void OnServerQuit(const ServerQuit& event) = 0;
    virtual void OnRehash() = 0;

    virtual void OnUserIntroduced(const UserIntroduced& event) = 0;
    virtual void OnNickChanged(const NickChanged& event) = 0;
    virtual void OnUserQuit(const UserQuit& event) = 0;
    virtual void OnUserKilled(const UserKilled& event) = 0;
    virtual void OnUserModeChanged(const UserModeChanged& event) = 0;
    virtual void OnBackFromAway(const BackFromAway& event) = 0;

    virtual void OnChannelsJoined(const ChannelsJoined& event) = 0;
    virtual void OnChannelModeChanged(const ChannelModeChanged& event) = 0;
    virtual void OnTopicChanged(const TopicChanged& event) = 0;

    virtual void OnPrivateMessage(const PrivateMessage& event) = 0;
    virtual void OnServerQuery(const ServerQuery& event) = 0;
    virtual void OnBanListEntry(const BanListEntry& event) = 0;
    virtual void OnWhoReply(const WhoReply& event) = 0;
    virtual void OnOperatorBroadcast(const OperatorBroadcast& event) = 0;
};

// A dialect's inbound side: one received line, without its CR LF, to at most
// one event.
class LinkParser {
public:
    virtual ~LinkParser() = default;
    virtual void Parse(std::string_view line, LinkEvents& events) = 0;
};

}  // namespace kestrune
