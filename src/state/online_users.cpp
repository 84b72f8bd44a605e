/*
 * Keeps the online users' entries, their nick index and the per-host counts in step. Add appends
 * and indexes, Remove unindexes and moves the last entry into the gap, renumbering its nick slot,
 * and SetNick re-keys the nick slot. hostIds_ runs beside entries_ and holds the id each Increment
 * returned, so Decrement undoes exactly the count the entry was added under. NickKey builds folded
 * keys on the stack.
 */
#include "state/online_users.h"

#include "store/text.h"

namespace kestrune {
namespace {

std::string_view Cut(std::string_view text, std::size_t room) { return text.substr(0, room); }

// A nick cut to its room and folded, on the stack: lookups allocate nothing.
class NickKey {
public:
    explicit NickKey(std::string_view nick) {
        nick = Cut(nick, OnlineUserTable::kNickRoom);
        size_ = nick.size();
        for (std::size_t i = 0; i < size_; ++i) {
            // Each byte is folded on its own, so a key is as long as the cut nick it came from.
            bytes_[i] = static_cast<char>(FoldByte(static_cast<unsigned char>(nick[i])));
        }
    }
    operator std::string_view() const { return {bytes_, size_}; }

private:
    char bytes_[OnlineUserTable::kNickRoom];
    std::size_t size_;
};

}  // namespace

void IndexedNick::Set(std::string_view nick) {
    length_ = static_cast<std::uint8_t>(nick.size());
    // No terminator is written, so length_ alone bounds the text; callers cut nick to kRoom first
    // so that the copy fits in bytes_.
    nick.copy(bytes_, nick.size());
}

bool IndexedNick::FoldsTo(std::string_view folded) const {
    // Byte-by-byte folding keeps the length, so a length mismatch rejects a candidate before any
    // folding.
    if (folded.size() != length_) return false;
    for (std::size_t i = 0; i < length_; ++i) {
        if (static_cast<char>(FoldByte(static_cast<unsigned char>(bytes_[i]))) != folded[i])
            return false;
    }
    return true;
}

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
    entries_.clear();
    entries_.shrink_to_fit();
    // A default entry fills index 0, so Count is size minus 1 and an index of 0 can mean none.
    entries_.emplace_back();
    hostIds_.assign(1, 0);
    byNick_.Clear();
    hostCounts_.Clear();
}

std::size_t OnlineUserTable::FindOnline(std::string_view nick) const {
    const NickKey key(nick);
    return byNick_.First(key, [this, &key](std::uint32_t index) {
        return entries_[index].Nick.FoldsTo(key);
    });
}

std::size_t OnlineUserTable::Add(std::string_view nick, std::string_view user,
                                 std::string_view host, std::string_view realName) {
    // One leading '~' is dropped before the cut, so "~abc" is stored as "abc".
    if (!user.empty() && user.front() == '~') user.remove_prefix(1);
    OnlineUser& entry = entries_.emplace_back();
    entry.Nick.Set(Cut(nick, kNickRoom));
    entry.User = Cut(user, kUserRoom);
    entry.Host = Cut(host, kHostRoom);
    entry.ShownHost = entry.Host;  // the same record, held twice
    entry.RealName = PooledText::Unshared(Cut(realName, kRealNameRoom));
    hostIds_.push_back(0);
    const std::size_t index = Count();
    Index(index);
    return index;
}

void OnlineUserTable::Remove(std::size_t index) {
    if (index == 0 || index > Count()) return;
    const std::size_t last = Count();
    // Unindex runs while the entry still holds the nick and host id it was indexed under.
    Unindex(index);
    if (index != last) {
        // The last entry's slot is renumbered using its nick, read before the entry is moved over
        // the freed one.
        byNick_.Renumber(NickKey(entries_[last].Nick), static_cast<std::uint32_t>(last),
                         static_cast<std::uint32_t>(index));
        entries_[index] = std::move(entries_[last]);
        hostIds_[index] = hostIds_[last];
    }
    entries_.pop_back();
    hostIds_.pop_back();
}

void OnlineUserTable::SetNick(std::size_t index, std::string_view nick) {
    if (index == 0 || index > Count()) return;
    const auto at = static_cast<std::uint32_t>(index);
    // The old nick's slot goes first, before Set overwrites the bytes that its key is built from.
    byNick_.Erase(NickKey(entries_[index].Nick), at);
    entries_[index].Nick.Set(Cut(nick, kNickRoom));
    byNick_.Insert(NickKey(entries_[index].Nick), at);
}

std::size_t OnlineUserTable::CountHost(std::string_view host) const {
    // Hosts longer than the room were never stored whole.
    return host.size() > kHostRoom ? 0 : hostCounts_.Count(host);
}

void OnlineUserTable::Index(std::size_t index) {
    byNick_.Insert(NickKey(entries_[index].Nick), static_cast<std::uint32_t>(index));
    hostIds_[index] = hostCounts_.Increment(entries_[index].Host);
}

void OnlineUserTable::Unindex(std::size_t index) {
    byNick_.Erase(NickKey(entries_[index].Nick), static_cast<std::uint32_t>(index));
    hostCounts_.Decrement(hostIds_[index]);
}

}  // namespace kestrune
