#pragma once
// What the InspIRCd dialect keeps of the network to translate between the
// wire, which names users by UID and servers by SID and needs each channel's
// creation time, and the services, which name users by nick: the users'
// UIDs and nicks, the servers' SIDs and names, and per channel its creation
// time, its members and its bans (the server answers no WHO and no ban-list
// query from a services client, so the services' mass kick and unban read
// them here).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrune {

struct NetworkChannel {
    std::string name;          // as the server spelled it
    std::int64_t createdAt = 0;
    std::int64_t topicSetAt = 0;  // 0: no topic seen
    std::vector<std::string> memberUids;
    std::vector<std::string> bans;
};

class InspircdNetwork {
public:
    void Clear();

    // Users: a UID and its nick; nick lookups fold case the program's one way.
    void AddUser(std::string_view uid, std::string_view nick);
    void RenameUser(std::string_view uid, std::string_view nick);
    // Forgets the user and its memberships.
    void RemoveUser(std::string_view uid);
    // The nick of uid, or the uid itself when unknown (a line about a user
    // the services never saw still names someone).
    std::string NickOf(std::string_view uid) const;
    // The UID of nick, or an empty text.
    std::string UidOf(std::string_view nick) const;

    // Servers: SID and name, for sources and SQUITs.
    void AddServer(std::string_view sid, std::string_view name);
    void RemoveServer(std::string_view sidOrName);
    std::string ServerName(std::string_view sid) const;
    std::string ServerSid(std::string_view name) const;
    bool SidInUse(std::string_view sid) const { return servers_.count(std::string(sid)) != 0; }

    // Channels. A channel learned from an FJOIN with an older creation time
    // than the one kept takes the older one, as the server does.
    NetworkChannel& Channel(std::string_view name, std::int64_t createdAt);
    NetworkChannel* FindChannel(std::string_view name);
    const NetworkChannel* FindChannel(std::string_view name) const;
    void Join(std::string_view channel, std::int64_t createdAt, std::string_view uid);
    void Part(std::string_view channel, std::string_view uid);
    void AddBan(std::string_view channel, std::string_view mask);
    void RemoveBan(std::string_view channel, std::string_view mask);

    // The channels uid is on, by their names as the server spelled them.
    std::vector<std::string> ChannelsOf(std::string_view uid) const;
    bool KnowsUser(std::string_view uid) const { return users_.count(std::string(uid)) != 0; }
    std::size_t UserCount() const { return users_.size(); }

private:
    void DropEmpty(const std::string& key);

    struct User {
        std::string nick;
        std::vector<std::string> channelKeys;  // folded names of the channels it is on
    };

    std::unordered_map<std::string, User> users_;               // uid -> user
    std::unordered_map<std::string, std::string> uids_;         // folded nick -> uid
    std::unordered_map<std::string, std::string> servers_;      // sid -> name
    std::unordered_map<std::string, NetworkChannel> channels_;  // folded name -> channel
};

}  // namespace kestrune
