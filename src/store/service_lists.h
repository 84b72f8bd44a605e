#pragma once
// The network-wide lists kept in services.conf: AutoKills, services ignores,
// clone limits and server jupes, with the administrator's contact data and
// the auto-greeting. The message of the day lives in the console.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/store_error.h"
#include "store/stored_types.h"

namespace kestrune {

class Engine;

// Room of each list. The editing commands stop at their own, lower limits.
inline constexpr std::size_t kListRoom = 128;

struct AutoKillEntry {
    ShortString<64> UserMask;
    ShortString<64> HostMask;
    std::int32_t MinutesLeft;   // -1 permanent, otherwise minutes until removal
};

struct IgnoreEntry {
    ShortString<64> UserMask;
    ShortString<64> HostMask;
};

struct CloneLimitEntry {
    ShortString<64> Mask;       // user@host wildcard pattern
    std::uint8_t KillLimit;
    std::uint8_t WarnLimit;
};

struct JupeEntry {
    ShortString<128> ServerName;
    ShortString<128> Reason;
};

// Entries occupy positions 1..count without holes.
struct ServiceLists {
    OneBased<AutoKillEntry, kListRoom> AutoKillList;
    std::uint8_t AutoKillCount;
    OneBased<IgnoreEntry, kListRoom> IgnoreList;
    std::uint8_t IgnoreCount;
    OneBased<CloneLimitEntry, kListRoom> CloneLimitList;
    std::uint8_t CloneLimitCount;
    OneBased<JupeEntry, kListRoom> JupeList;
    std::uint8_t JupeCount;

    ShortString<64> AdminName;
    ShortString<64> AdminNick;
    ShortString<64> AdminEmail;
    std::string AutoGreetText;
};

// Replaces the lists, the administrator data, the auto-greeting and the
// console's message of the day from services.conf (created when missing).
// A clone limit that is not a decimal integer stops the reading with a
// StoreError; the lines before it stay applied.
void ReadServiceLists(Engine& engine);
// Rewrites services.conf from memory and the console. A failed write is shown
// in a message box and returns false; the lists stay as they are.
bool WriteServiceLists(Engine& engine);

}  // namespace kestrune
