#pragma once
// The users on the network: a 1-based table without holes, grown as users
// arrive. Removing an entry moves the last one into its place, so an index is
// only good until the next Remove, and a reference only until the next Add.
//
// Lookups by nick and the clone count by host go through hash indexes that
// give the same answers as a scan of the table would: FindOnline returns the
// first entry in table order whose nick is the same under FoldCase.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "state/host_counts.h"
#include "state/nick_index.h"
#include "state/pooled_text.h"
#include "state/staff_access.h"

namespace kestrune {

class OnlineUserTable;

// The nick of an online user, held once, in the entry itself: a lookup by
// nick compares it in place, folding as it goes, so the entry's first cache
// line answers. It reads like a string but is only changed through
// OnlineUserTable::SetNick.
class IndexedNick {
public:
    static constexpr std::size_t kRoom = 30;

    std::string_view view() const { return {bytes_, length_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    bool empty() const { return length_ == 0; }
    std::size_t size() const { return length_; }
    friend bool operator==(const IndexedNick& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const IndexedNick& nick) {
        return out << nick.view();
    }

    // True when the nick under FoldCase is folded (a nick already folded).
    bool FoldsTo(std::string_view folded) const;

private:
    friend class OnlineUserTable;
    void Set(std::string_view nick);  // nick already cut to its room

    char bytes_[kRoom]{};
    std::uint8_t length_ = 0;
};

// What the services know of who a user is. ACC shows the number.
enum class IdentState : std::int8_t {
    Unknown = -1,        // nothing known yet
    NotRecognised = 0,   // on a registered nick, not recognised
    Recognised = 1,      // recognised by address (an access mask)
    Identified = 2,      // identified by password
};

// The fields a lookup or a message from the user reads (the nick, the flags
// and counters) come first, in the entry's first 64 bytes; the texts are
// shared records of the text pool.
struct OnlineUser {
    IndexedNick Nick;          // current nick, up to 30
    bool IsOper = false;       // user mode +o
    ::kestrune::IdentState IdentState = ::kestrune::IdentState::Unknown;
    // kAccessAutoKilled, kAccessIgnored, kAccessNormal, or 1..3: the staff
    // level in force for this connection.
    std::int8_t ServicesAccess = kAccessNormal;
    std::uint16_t IdentifiedChannel = 0;  // channel index, 0 none
    std::uint16_t IdentifiedNick = 0;     // nick record index, 0 none
    std::uint8_t KillLimit = 0;           // clone count that gets a new connection killed; 0 never
    std::uint8_t WarnLimit = 0;           // clone count that gets a warning; 0 never
    std::uint8_t FloodCount = 0;          // messages to the services this period
    PooledText User;           // user name without one leading '~', up to 11
    PooledText Host;           // host as introduced, up to 64
    PooledText ShownHost;      // Host, or its masked form while user mode +d is set
    PooledText RealName;       // up to 95

    bool Identified() const { return IdentState == ::kestrune::IdentState::Identified; }
    bool RecognisedOrIdentified() const {
        return IdentState == ::kestrune::IdentState::Recognised || Identified();
    }

    // "<User>@<Host>".
    std::string Address() const;
    // "<Nick>!<User>@<Host>".
    std::string FullMask() const;
};

class OnlineUserTable {
public:
    static constexpr std::size_t kNickRoom = IndexedNick::kRoom;
    static constexpr std::size_t kUserRoom = 11;
    static constexpr std::size_t kHostRoom = 64;
    static constexpr std::size_t kRealNameRoom = 95;

    OnlineUserTable();

    std::size_t Count() const { return entries_.size() - 1; }
    // 1 <= index <= Count().
    OnlineUser& operator[](std::size_t index) { return entries_[index]; }
    const OnlineUser& operator[](std::size_t index) const { return entries_[index]; }

    // First entry in table order whose nick equals nick (cut to 30) under
    // FoldCase; 0 when there is none.
    std::size_t FindOnline(std::string_view nick) const;
    // Appends a user with the fields of a fresh connection; returns its index.
    std::size_t Add(std::string_view nick, std::string_view user, std::string_view host,
                    std::string_view realName);
    // Moves the last entry into the freed slot. Remove(0) does nothing.
    void Remove(std::size_t index);
    // Gives entry index a new nick (cut to 30).
    void SetNick(std::size_t index, std::string_view nick);
    // Number of entries whose Host is byte for byte the given host.
    std::size_t CountHost(std::string_view host) const;
    // Empties the table (every connect starts afresh).
    void Clear();

private:
    void Index(std::size_t index);
    void Unindex(std::size_t index);

    // Slot 0 unused. Held in blocks, so that growing never copies the table
    // and never holds it twice.
    std::deque<OnlineUser> entries_;
    NickIndex byNick_;
    HostCounts hostCounts_;
    // Per slot, the id of the host each entry is counted under, kept beside
    // the entries so that the count never depends on a field other code may
    // change.
    std::vector<std::uint32_t> hostIds_;
};

}  // namespace kestrune
