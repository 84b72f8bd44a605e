#pragma once
// The network-wide lists kept in services.conf: AutoKills, services ignores,
// clone limits and server jupes, with the administrator's contact data and
// the auto-greeting. The message of the day lives in the console; it is
// read and written here beside the lists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/store_error.h"
#include "store/stored_types.h"

namespace kestrune {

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

// What a reading of services.conf found beside the lists.
struct ServiceListsReading {
    std::vector<std::string> motd;
    bool adminRead = false;          // an A line set the administrator data
    std::vector<std::string> notes;  // log texts for lines a full list dropped
};

// False for a mask or server name that services.conf cannot give back: its
// K, X, C and J lines part their fields at ':' and skip a line whose field is
// empty, so such a text would come back as another entry or not at all.
bool ReadsBackAsListField(std::string_view field);

// The bytes of services.conf at path, created with its comment line when
// missing.
std::string ReadServiceListsFile(const std::string& path);
// Reads services.conf's bytes into lists, replacing their entries and the
// auto-greeting; the administrator data is replaced only by an A line. A
// clone limit that is not a decimal integer stops the reading with a
// ServiceListsLineError; the lines before it stay in lists and reading.
void ParseServiceLists(const std::string& bytes, ServiceLists& lists,
                       ServiceListsReading& reading);
// Reads every line of services.conf's bytes into lists of its own and
// returns each problem a reading would meet ("line N: ..."), and the lines
// that a full list drops; empty for a file that reads cleanly.
std::vector<std::string> CheckServiceLists(const std::string& bytes);
// The bytes of services.conf: the lists, a G line when the greeting is on,
// and the message of the day.
std::string FormatServiceLists(const ServiceLists& lists, bool greetingOn,
                               const std::vector<std::string>& motd);

}  // namespace kestrune
