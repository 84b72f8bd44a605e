/*
 * Keeps the online users in a dense table whose slot 0 is a blank entry, so that 0 can mean "not
 * online". Two indexes sit beside the table: a map from each case-folded nick key to every index
 * that holds it, and a count of users per exact host. Each entry keeps the keys it was indexed
 * under, so unindexing removes what was added even after its fields have changed. Add appends and
 * indexes, SetNick re-indexes the nick alone, and Remove fills the freed slot with the last entry
 * so the indices stay 1..Count().
 */
#include "link/online_users.h"

#include <algorithm>

#include "store/text.h"

namespace kestrune {
namespace {

// Text shorter than room is kept whole.
std::string_view Cut(std::string_view text, std::size_t room) { return text.substr(0, room); }

// Two nicks that differ only in case, or only past kNickRoom bytes, share one key.
std::string NickKey(std::string_view nick) {
    return FoldCase(Cut(nick, OnlineUserTable::kNickRoom));
}

}  // namespace

std::string OnlineUser::Address() const {
    std::string address;
    address.reserve(User.size() + 1 + Host.size());
    address += User;
    address += '@';
    address += Host;
    return address;
}

std::string OnlineUser::FullMask() const {
    std::string mask = Nick.str();
    mask += '!';
    mask += Address();
    return mask;
}

OnlineUserTable::OnlineUserTable() { Clear(); }

void OnlineUserTable::Clear() {
    // Slot 0 is the blank entry that keeps real entries at 1..Count().
    entries_.assign(1, OnlineUser{});
    nickKeys_.assign(1, std::string());
    hostKeys_.assign(1, std::string());
    byNick_.clear();
    hostCounts_.clear();
}

// When several entries share a key, the lowest index is returned; 0 when the nick is not online.
std::size_t OnlineUserTable::FindOnline(std::string_view nick) const {
    const auto found = byNick_.find(NickKey(nick));
    if (found == byNick_.end()) return 0;
    return *std::min_element(found->second.begin(), found->second.end());
}

std::size_t OnlineUserTable::Add(std::string_view nick, std::string_view user,
                                 std::string_view host, std::string_view realName) {
    // Only one leading '~' goes: "~ann" is stored as "ann", "~~ann" as "~ann".
    if (!user.empty() && user.front() == '~') user.remove_prefix(1);
    OnlineUser& entry = entries_.emplace_back();
    entry.Nick.value_ = Cut(nick, kNickRoom);
    entry.User = Cut(user, kUserRoom);
    entry.Host = Cut(host, kHostRoom);
    entry.ShownHost = entry.Host;
    entry.RealName = Cut(realName, kRealNameRoom);
    nickKeys_.emplace_back();
    hostKeys_.emplace_back();
    // The new entry is the last one, so its index equals Count().
    const std::size_t index = Count();
    Index(index);
    return index;
}

void OnlineUserTable::Remove(std::size_t index) {
    // Index 0, which FindOnline returns for an unknown nick, is ignored here, as is any index past
    // the end.
    if (index == 0 || index > Count()) return;
    const std::size_t last = Count();
    // This must come before the move, because it reads the keys still stored at index.
    Unindex(index);
    // With entries 1..5, removing 2 moves entry 5 into slot 2 and rewrites 5 as 2 in its nick
    // list; any index held for entry 5 now means slot 2.
    if (index != last) {
        RenumberNick(nickKeys_[last], last, index);
        entries_[index] = std::move(entries_[last]);
        nickKeys_[index] = std::move(nickKeys_[last]);
        hostKeys_[index] = std::move(hostKeys_[last]);
    }
    entries_.pop_back();
    nickKeys_.pop_back();
    hostKeys_.pop_back();
}

void OnlineUserTable::SetNick(std::size_t index, std::string_view nick) {
    if (index == 0 || index > Count()) return;
    // The nick is unindexed under its old key before it changes; the host count is left as it is.
    UnindexNick(index);
    entries_[index].Nick.value_ = Cut(nick, kNickRoom);
    IndexNick(index);
}

std::size_t OnlineUserTable::CountHost(std::string_view host) const {
    // Hosts are matched exactly, without case folding.
    const auto found = hostCounts_.find(std::string(host));
    return found == hostCounts_.end() ? 0 : found->second;
}

void OnlineUserTable::IndexNick(std::size_t index) {
    nickKeys_[index] = NickKey(entries_[index].Nick.value_);
    byNick_[nickKeys_[index]].push_back(index);
}

void OnlineUserTable::UnindexNick(std::size_t index) {
    const auto found = byNick_.find(nickKeys_[index]);
    auto& holders = found->second;
    holders.erase(std::find(holders.begin(), holders.end(), index));
    // Empty lists are erased so every key left in byNick_ has a holder, which FindOnline's
    // min_element needs.
    if (holders.empty()) byNick_.erase(found);
}

void OnlineUserTable::Index(std::size_t index) {
    IndexNick(index);
    // The host is saved as the key, so Unindex decrements the same count even if Host changes
    // later.
    hostKeys_[index] = entries_[index].Host;
    ++hostCounts_[hostKeys_[index]];
}

void OnlineUserTable::Unindex(std::size_t index) {
    UnindexNick(index);
    const auto host = hostCounts_.find(hostKeys_[index]);
    if (--host->second == 0) hostCounts_.erase(host);
}

void OnlineUserTable::RenumberNick(const std::string& key, std::size_t from, std::size_t to) {
    // Only the holder equal to from changes; the other indices under the key stay as they are.
    for (std::size_t& holder : byNick_.find(key)->second) {
        if (holder == from) holder = to;
    }
}

}  // namespace kestrune
