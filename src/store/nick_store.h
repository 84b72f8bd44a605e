#pragma once
// The registered nick table and the memo pool: one block, saved and loaded
// byte for byte as nicks.lst. Every other part names a registered nick by its
// index in NickTable (1..NickCount); 0 names nobody and shows as the sentinel
// in slot 0.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/stored_types.h"

namespace kestrune {

struct ChannelTable;

inline constexpr std::size_t kNickSlots = 512;     // slot 0 is the sentinel
inline constexpr std::size_t kMaxNicks = 511;
inline constexpr std::size_t kMaxAccessMasks = 10;
inline constexpr std::size_t kMaxMemosPerNick = 64;
inline constexpr std::size_t kMemoPoolSlots = 4096;

inline constexpr std::string_view kSentinelNick = "UNREGISTERED";
inline constexpr std::string_view kSentinelAddress = "unregistered@nowhere.invalid";

inline constexpr std::uint8_t kNoExpire = 255;

struct NickRecord {
    ShortString<30> Nick;
    ShortString<20> Password;        // empty: the nick is banished
    ShortString<95> RealName;
    std::int8_t StaffLevel;          // 0 none, 1 SERVOP, 2 SERVADM, 3 SERVROOT
    ShortString<72> LastAddress;
    ShortString<68> Url;
    std::uint8_t NoExpire;           // kNoExpire: never expires
    std::uint16_t MemoForward;       // own index: no forwarding
    std::uint8_t IgnoreMemos;
    OneBased<ShortString<64>, kMaxAccessMasks> AccessMasks;
    std::uint8_t AccessCount;
    std::uint8_t MemoCount;
    std::uint8_t UnreadCount;
    std::uint8_t EnforceCounter;
    std::uint8_t KillEnforce;
    std::uint8_t Reserved950[2];
    StoredDateTime Registered;
    StoredDateTime LastSeen;
    // Memo position k (1..64) lives in pool slot MemoSlots[k].
    OneBased<std::uint16_t, kMaxMemosPerNick> MemoSlots;
    OneBased<std::uint8_t, kMaxMemosPerNick> MemoUnread;
};

static_assert(sizeof(NickRecord) == 1160);
static_assert(offsetof(NickRecord, Nick) == 0);
static_assert(offsetof(NickRecord, Password) == 31);
static_assert(offsetof(NickRecord, RealName) == 52);
static_assert(offsetof(NickRecord, StaffLevel) == 148);
static_assert(offsetof(NickRecord, LastAddress) == 149);
static_assert(offsetof(NickRecord, Url) == 222);
static_assert(offsetof(NickRecord, NoExpire) == 291);
static_assert(offsetof(NickRecord, MemoForward) == 292);
static_assert(offsetof(NickRecord, IgnoreMemos) == 294);
static_assert(offsetof(NickRecord, AccessMasks) == 295);
static_assert(offsetof(NickRecord, AccessCount) == 945);
static_assert(offsetof(NickRecord, MemoCount) == 946);
static_assert(offsetof(NickRecord, UnreadCount) == 947);
static_assert(offsetof(NickRecord, EnforceCounter) == 948);
static_assert(offsetof(NickRecord, KillEnforce) == 949);
static_assert(offsetof(NickRecord, Registered) == 952);
static_assert(offsetof(NickRecord, LastSeen) == 960);
static_assert(offsetof(NickRecord, MemoSlots) == 968);
static_assert(offsetof(NickRecord, MemoUnread) == 1096);

// The values EnforceCounter rests at between enforcement ticks: idle (0), the
// kill countdown (1..12), the reminder cycle (100..103) and an enforcer
// holding the nick (231..254). The tick passes 13, 104 and 255 on its way.
constexpr bool IsEnforcementState(std::uint8_t counter) {
    return counter <= 12 || (counter >= 100 && counter <= 103) ||
           (counter >= 231 && counter <= 254);
}

struct NickStore {
    NickRecord NickTable[kNickSlots];
    std::uint16_t NickCount;
    OneBased<ShortString<240>, kMemoPoolSlots> MemoText;
    OneBased<ShortString<72>, kMemoPoolSlots> MemoSender;
    std::uint16_t MemoPoolCount;   // pool slots 1..MemoPoolCount in use, no gaps
};

inline constexpr std::size_t kNickStoreSize = 1880068;
static_assert(sizeof(NickStore) == kNickStoreSize);
static_assert(offsetof(NickStore, NickCount) == 593920);
static_assert(offsetof(NickStore, MemoText) == 593922);
static_assert(offsetof(NickStore, MemoSender) == 1581058);
static_assert(offsetof(NickStore, MemoPoolCount) == 1880066);

// Slot 0: never counted, never found; index 0 stored anywhere shows as it.
void WriteSentinel(NickStore& store);

// 1..NickCount of the first nick equal to name under SameFolded (name cut to
// 30 first); 0 if none.
std::uint16_t FindNick(const NickStore& store, std::string_view name);
// Appends a record and returns its index, the new NickCount. The caller sets
// MemoForward and IgnoreMemos right after. Returns 0 and changes nothing when
// all 511 slots are taken.
std::uint16_t AddNick(NickStore& store, std::string_view nick, std::string_view password,
                      std::string_view lastAddress, std::string_view realName, DateTime now);
// Removes nick d and every reference to it: channel lists and founders (a
// channel left without founder is deleted), memo forwarding, its memos; the
// last record moves into slot d.
void DeleteNick(NickStore& store, ChannelTable& channels, std::uint16_t d);

// 0 added; 1 the list already holds 10 masks.
int AddAccessMask(NickStore& store, std::uint16_t index, std::string_view mask);
// 0 removed (the last exact match); 1 not in the list.
int DeleteAccessMask(NickStore& store, std::uint16_t index, std::string_view mask);

// Stores a memo for recipient r as its newest position, unread. Returns false
// and changes nothing when the nick already holds 64 memos or all 4096 pool
// slots are in use.
bool AddMemo(NickStore& store, std::uint16_t r, std::string_view sender, std::string_view text);
// Removes memo position k (1..MemoCount) of nick i; the nick's newest memo
// takes number k and the pool is compacted.
void DeleteMemo(NickStore& store, std::uint16_t i, std::size_t k);
void DeleteAllMemos(NickStore& store, std::uint16_t i);

}  // namespace kestrune
