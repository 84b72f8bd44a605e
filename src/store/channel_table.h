#pragma once
// The registered channel table: one block, saved and loaded byte for byte as
// chans.lst. Founder and the four nick lists hold nick indexes (0: the nick
// was dropped); deleting a channel moves the last channel into its slot.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/stored_types.h"

namespace kestrune {

struct NickStore;

inline constexpr std::size_t kMaxChannels = 256;
inline constexpr std::size_t kMaxAops = 103;
inline constexpr std::size_t kMaxSops = 60;
inline constexpr std::size_t kMaxAvoices = 24;
inline constexpr std::size_t kMaxCofounders = 4;
inline constexpr std::size_t kMaxAkicks = 16;

struct ChannelRecord {
    ShortString<64> Name;
    std::uint8_t Reserved65;
    std::uint16_t Founder;             // nick index; 0 once the founder is dropped
    ShortString<20> Password;          // empty: the channel is banished
    ShortString<128> Description;
    std::uint8_t AopCount;
    std::uint8_t SopCount;
    std::uint8_t AkickCount;
    std::uint8_t ServInChannel;
    OneBased<std::uint16_t, kMaxAops> AopList;
    OneBased<std::uint16_t, kMaxAvoices> AvoiceList;
    std::uint8_t AvoiceCount;
    std::uint8_t CofounderCount;
    OneBased<std::uint16_t, kMaxSops> SopList;
    OneBased<std::uint16_t, kMaxCofounders> CofounderList;
    OneBased<ShortString<52>, kMaxAkicks> AkickList;   // nick!user@host, as entered
    std::uint8_t LeaveOps;
    std::uint8_t InviteOnly;
    std::uint8_t Secret;
    std::uint8_t Moderated;
    std::uint8_t Protect;
    ShortString<253> Topic;
    std::uint8_t Reserved1713;
    std::uint8_t Restrict;
    ShortString<30> TopicSetter;
    ShortString<72> Url;
    std::uint8_t Reserved1819;
    StoredDateTime Registered;
    StoredDateTime LastOpped;
};

static_assert(sizeof(ChannelRecord) == 1836);
static_assert(offsetof(ChannelRecord, Name) == 0);
static_assert(offsetof(ChannelRecord, Founder) == 66);
static_assert(offsetof(ChannelRecord, Password) == 68);
static_assert(offsetof(ChannelRecord, Description) == 89);
static_assert(offsetof(ChannelRecord, AopCount) == 218);
static_assert(offsetof(ChannelRecord, SopCount) == 219);
static_assert(offsetof(ChannelRecord, AkickCount) == 220);
static_assert(offsetof(ChannelRecord, ServInChannel) == 221);
static_assert(offsetof(ChannelRecord, AopList) == 222);
static_assert(offsetof(ChannelRecord, AvoiceList) == 428);
static_assert(offsetof(ChannelRecord, AvoiceCount) == 476);
static_assert(offsetof(ChannelRecord, CofounderCount) == 477);
static_assert(offsetof(ChannelRecord, SopList) == 478);
static_assert(offsetof(ChannelRecord, CofounderList) == 598);
static_assert(offsetof(ChannelRecord, AkickList) == 606);
static_assert(offsetof(ChannelRecord, LeaveOps) == 1454);
static_assert(offsetof(ChannelRecord, InviteOnly) == 1455);
static_assert(offsetof(ChannelRecord, Secret) == 1456);
static_assert(offsetof(ChannelRecord, Moderated) == 1457);
static_assert(offsetof(ChannelRecord, Protect) == 1458);
static_assert(offsetof(ChannelRecord, Topic) == 1459);
static_assert(offsetof(ChannelRecord, Restrict) == 1714);
static_assert(offsetof(ChannelRecord, TopicSetter) == 1715);
static_assert(offsetof(ChannelRecord, Url) == 1746);
static_assert(offsetof(ChannelRecord, Registered) == 1820);
static_assert(offsetof(ChannelRecord, LastOpped) == 1828);

struct ChannelTable {
    OneBased<ChannelRecord, kMaxChannels> Channels;   // channel k at Channels[k]
    std::uint16_t ChannelCount;                       // channels 1..ChannelCount in use
    std::uint8_t Reserved[2];
};

inline constexpr std::size_t kChannelTableSize = 470020;
static_assert(sizeof(ChannelTable) == kChannelTableSize);
static_assert(offsetof(ChannelTable, ChannelCount) == 470016);

// The five access lists of a channel.
enum class ChannelList { Aop, Sop, Avoice, Cofounder, Akick };

// Results of AddToChannelList.
inline constexpr int kListAdded = 0;
inline constexpr int kListFull = 1;
inline constexpr int kNickNotRegistered = 2;
// Results of DeleteFromChannelList.
inline constexpr int kListRemoved = 0;
inline constexpr int kNotInList = 1;

// 1..ChannelCount of the first channel equal to name under SameFolded (name
// cut to 64 first); 0 if none.
std::uint16_t FindChannel(const ChannelTable& table, std::string_view name);
// Appends a channel and returns its index, the new ChannelCount: empty lists,
// Protect on, the topic set to the description by the founder. Returns 0 and
// changes nothing when all 256 slots are taken.
std::uint16_t AddChannel(ChannelTable& table, const NickStore& nicks, std::string_view name,
                         std::uint16_t founder, std::string_view password,
                         std::string_view description, DateTime now);
// The last channel moves into slot k.
void DeleteChannel(ChannelTable& table, std::uint16_t k);

// Nick lists: kListFull when full (checked first), kNickNotRegistered when
// FindNick does not know the nick, else the nick's index is appended. AKICK:
// kListFull or the mask (cut to 52) appended.
int AddToChannelList(ChannelTable& table, const NickStore& nicks, ChannelList list,
                     std::uint16_t channel, std::string_view nickOrMask);
// Nick lists: the last entry naming the nick (the name "unregistered" names
// the entries of dropped nicks) is replaced by the list's last entry. AKICK:
// the last mask equal under FoldCase likewise. kNotInList if none.
int DeleteFromChannelList(ChannelTable& table, const NickStore& nicks, ChannelList list,
                          std::uint16_t channel, std::string_view nickOrMask);

}  // namespace kestrune
