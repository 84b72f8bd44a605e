/*
 * Keeps the dialect's indexes of the network in step with each other: users by UID with a
 * folded-nick index back to the UID, servers by SID, and channels by folded name with their member
 * UIDs and bans. Each user also lists the folded keys of its channels, so removing a user walks
 * only its own channels. Join, Part and RemoveUser update both sides together, and a channel whose
 * last member leaves is erased. Nick and name lookups go through FoldCase or SameFolded, so a
 * change of case never makes a second entry.
 */
#include "link/inspircd_network.h"

#include <algorithm>

#include "store/text.h"

namespace kestrune {
namespace {

// Erase-remove idiom: drops every copy of value and keeps the rest in order.
void Erase(std::vector<std::string>& list, std::string_view value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

void InspircdNetwork::Clear() {
    users_.clear();
    uids_.clear();
    servers_.clear();
    channels_.clear();
}

void InspircdNetwork::AddUser(std::string_view uid, std::string_view nick) {
    // Re-adding a known UID first unlinks its old nick and its memberships, so a re-introduced
    // user starts on no channels.
    RemoveUser(uid);
    users_[std::string(uid)].nick = std::string(nick);
    uids_[FoldCase(nick)] = std::string(uid);
}

void InspircdNetwork::RenameUser(std::string_view uid, std::string_view nick) {
    const auto user = users_.find(std::string(uid));
    if (user == users_.end()) return;
    const auto old = uids_.find(FoldCase(user->second.nick));
    // The old nick is unlinked only while it still points at this UID, because AddUser for another
    // UID may have taken that nick's entry since.
    if (old != uids_.end() && old->second == uid) uids_.erase(old);
    user->second.nick = std::string(nick);
    uids_[FoldCase(nick)] = std::string(uid);
}

void InspircdNetwork::RemoveUser(std::string_view uid) {
    const auto user = users_.find(std::string(uid));
    if (user == users_.end()) return;
    const auto byNick = uids_.find(FoldCase(user->second.nick));
    if (byNick != uids_.end() && byNick->second == uid) uids_.erase(byNick);
    // A key whose channel is already gone is skipped. A channel left without members by this user
    // is dropped here too.
    for (const std::string& key : user->second.channelKeys) {
        const auto channel = channels_.find(key);
        if (channel == channels_.end()) continue;
        Erase(channel->second.memberUids, uid);
        if (channel->second.memberUids.empty()) DropEmpty(key);
    }
    users_.erase(user);
}

std::string InspircdNetwork::NickOf(std::string_view uid) const {
    const auto user = users_.find(std::string(uid));
    return user == users_.end() ? std::string(uid) : user->second.nick;
}

std::vector<std::string> InspircdNetwork::ChannelsOf(std::string_view uid) const {
    std::vector<std::string> names;
    const auto user = users_.find(std::string(uid));
    if (user == users_.end()) return names;
    for (const std::string& key : user->second.channelKeys) {
        const auto channel = channels_.find(key);
        if (channel != channels_.end()) names.push_back(channel->second.name);
    }
    return names;
}

std::string InspircdNetwork::UidOf(std::string_view nick) const {
    const auto user = uids_.find(FoldCase(nick));
    return user == uids_.end() ? std::string() : user->second;
}

void InspircdNetwork::AddServer(std::string_view sid, std::string_view name) {
    servers_[std::string(sid)] = std::string(name);
}

void InspircdNetwork::RemoveServer(std::string_view sidOrName) {
    // The text is tried as a SID first. Only when nothing was erased is it taken as a name, which
    // ServerSid matches against every server's name, ignoring case.
    if (servers_.erase(std::string(sidOrName)) != 0) return;
    const std::string sid = ServerSid(sidOrName);
    if (!sid.empty()) servers_.erase(sid);
}

std::string InspircdNetwork::ServerName(std::string_view sid) const {
    const auto server = servers_.find(std::string(sid));
    return server == servers_.end() ? std::string(sid) : server->second;
}

std::string InspircdNetwork::ServerSid(std::string_view name) const {
    for (const auto& [sid, serverName] : servers_) {
        // This is a linear scan that returns the first match, or an empty text when no server has
        // that name.
        if (SameFolded(serverName, name)) return sid;
    }
    return {};
}

NetworkChannel& InspircdNetwork::Channel(std::string_view name, std::int64_t createdAt) {
    // operator[] creates an empty entry on a miss. An empty name marks the entry as new, so it
    // takes this spelling and createdAt as given, even 0.
    NetworkChannel& channel = channels_[FoldCase(name)];
    if (channel.name.empty()) {
        channel.name = std::string(name);
        channel.createdAt = createdAt;
    } else if (createdAt > 0 && createdAt < channel.createdAt) {
        channel.createdAt = createdAt;
    }
    return channel;
}

NetworkChannel* InspircdNetwork::FindChannel(std::string_view name) {
    const auto channel = channels_.find(FoldCase(name));
    return channel == channels_.end() ? nullptr : &channel->second;
}

const NetworkChannel* InspircdNetwork::FindChannel(std::string_view name) const {
    const auto channel = channels_.find(FoldCase(name));
    return channel == channels_.end() ? nullptr : &channel->second;
}

void InspircdNetwork::Join(std::string_view channel, std::int64_t createdAt, std::string_view uid) {
    NetworkChannel& joined = Channel(channel, createdAt);
    const auto user = users_.find(std::string(uid));
    // An unknown UID has no channel list to check, so the member list is searched to avoid a
    // duplicate. No user record holds this membership, so only Part removes it.
    if (user == users_.end()) {
        if (std::find(joined.memberUids.begin(), joined.memberUids.end(), uid) == joined.memberUids.end())
            joined.memberUids.emplace_back(uid);
        return;
    }
    // A known user's own few channels say whether it is in this one: a
    // burst joins thousands to one channel, and its member list is long.
    std::vector<std::string>& keys = user->second.channelKeys;
    std::string key = FoldCase(channel);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    joined.memberUids.emplace_back(uid);
    keys.push_back(std::move(key));
}

void InspircdNetwork::Part(std::string_view channel, std::string_view uid) {
    const std::string key = FoldCase(channel);
    const auto left = channels_.find(key);
    // An untracked channel is ignored. A tracked channel with no members, made by Channel alone,
    // is dropped even when uid was not on it.
    if (left == channels_.end()) return;
    Erase(left->second.memberUids, uid);
    const auto user = users_.find(std::string(uid));
    if (user != users_.end()) Erase(user->second.channelKeys, key);
    if (left->second.memberUids.empty()) DropEmpty(key);
}

void InspircdNetwork::AddBan(std::string_view channel, std::string_view mask) {
    NetworkChannel* banned = FindChannel(channel);
    // Bans on an untracked channel are ignored, and each mask is kept once.
    if (banned == nullptr) return;
    if (std::find(banned->bans.begin(), banned->bans.end(), mask) == banned->bans.end())
        banned->bans.emplace_back(mask);
}

void InspircdNetwork::RemoveBan(std::string_view channel, std::string_view mask) {
    NetworkChannel* banned = FindChannel(channel);
    if (banned != nullptr) Erase(banned->bans, mask);
}

// An empty channel is gone on InspIRCd (no permanent channels are loaded):
// its next creation brings a new creation time.
void InspircdNetwork::DropEmpty(const std::string& key) { channels_.erase(key); }

}  // namespace kestrune
