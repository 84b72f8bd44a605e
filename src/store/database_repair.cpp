#include "store/database_repair.h"

#include "store/channel_table.h"
#include "store/nick_store.h"

namespace kestrune {

namespace {

std::string NickName(const NickStore& store, std::size_t i) {
    return "nick " + std::to_string(i) + " (" + store.NickTable[i].Nick.str() + ")";
}

std::string ChannelName(const ChannelTable& table, std::size_t k) {
    return "channel " + std::to_string(k) + " (" + table.Channels[k].Name.str() + ")";
}

// A count above its list's capacity is cut to the capacity.
template <class Count>
void CutCount(Count& count, std::size_t capacity, const std::string& what,
              std::vector<std::string>& repairs) {
    if (count <= capacity) return;
    repairs.push_back(what + " " + std::to_string(count) + " cut to " + std::to_string(capacity));
    count = static_cast<Count>(capacity);
}

// Removes memo position k as a deletion would: the newest position takes its
// number. The pool is left alone.
void DropMemoPosition(NickRecord& record, std::size_t k) {
    const std::size_t m = record.MemoCount;
    if (record.MemoUnread[k] != 0 && record.UnreadCount > 0) --record.UnreadCount;
    record.MemoSlots[k] = record.MemoSlots[m];
    record.MemoUnread[k] = record.MemoUnread[m];
    record.MemoUnread[m] = 0;
    --record.MemoCount;
}

// Drops every position whose pool slot keep refuses; returns how many.
template <class Keep>
std::size_t DropMemoPositionsUnless(NickRecord& record, Keep keep) {
    std::size_t dropped = 0;
    std::size_t k = 1;
    while (k <= record.MemoCount) {
        if (keep(record.MemoSlots[k])) {
            ++k;
        } else {
            DropMemoPosition(record, k);
            ++dropped;
        }
    }
    return dropped;
}

// A memo position pointing outside the pool in use is dropped.
void DropStrayMemoPositions(NickStore& store, std::size_t i, std::vector<std::string>& repairs) {
    const std::size_t dropped = DropMemoPositionsUnless(
        store.NickTable[i],
        [&store](std::uint16_t slot) { return slot >= 1 && slot <= store.MemoPoolCount; });
    if (dropped > 0) {
        repairs.push_back(NickName(store, i) + ": " + std::to_string(dropped) +
                          " memos outside the memo pool dropped");
    }
}

// Two positions naming one pool slot would show one nick another's memo, and
// deleting either would take the other's text with it. The first reference in
// table order keeps the slot; the later ones are dropped.
void DropSharedMemoPositions(NickStore& store, std::vector<std::string>& repairs) {
    std::vector<bool> held(kMemoPoolSlots + 1, false);
    for (std::uint16_t i = 1; i <= store.NickCount; ++i) {
        const std::size_t dropped =
            DropMemoPositionsUnless(store.NickTable[i], [&held](std::uint16_t slot) {
                if (held[slot]) return false;
                held[slot] = true;
                return true;
            });
        if (dropped > 0) {
            repairs.push_back(NickName(store, i) + ": " + std::to_string(dropped) +
                              " memos sharing a pool slot with an earlier memo dropped");
        }
    }
}

void RepairNickRecord(NickStore& store, std::uint16_t i, std::vector<std::string>& repairs) {
    NickRecord& record = store.NickTable[i];

    if (record.MemoForward == 0) record.MemoForward = i;
    if (record.MemoForward > store.NickCount) {
        repairs.push_back(NickName(store, i) + ": MemoForward " +
                          std::to_string(record.MemoForward) + " names no nick; cleared");
        record.MemoForward = i;
    }

    if (record.MemoCount > kMaxMemosPerNick) record.MemoCount = 0;
    // Flags beyond the memos held stand for nothing. Earlier versions left one
    // behind at every deletion of a memo other than the newest, and counting
    // it told the owner of a new memo that was not there.
    unsigned unread = 0;
    for (std::size_t k = 1; k <= kMaxMemosPerNick; ++k) {
        if (k > record.MemoCount) record.MemoUnread[k] = 0;
        unread += record.MemoUnread[k] != 0;
    }
    record.UnreadCount = static_cast<std::uint8_t>(unread);

    CutCount(record.AccessCount, kMaxAccessMasks, NickName(store, i) + ": AccessCount", repairs);
    // The tick would count an unknown value up into one of its states and act
    // on a user it never warned.
    if (!IsEnforcementState(record.EnforceCounter)) {
        repairs.push_back(NickName(store, i) + ": EnforceCounter " +
                          std::to_string(record.EnforceCounter) +
                          " is no enforcement state; cleared");
        record.EnforceCounter = 0;
    }
    DropStrayMemoPositions(store, i, repairs);
}

template <std::size_t N>
void ClearStrayNickIndexes(OneBased<std::uint16_t, N>& list, std::uint8_t count,
                           std::uint16_t nickCount, const std::string& what,
                           std::vector<std::string>& repairs) {
    std::size_t cleared = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        if (list[k] > nickCount) {
            list[k] = 0;
            ++cleared;
        }
    }
    if (cleared > 0) {
        repairs.push_back(what + ": " + std::to_string(cleared) +
                          " entries naming no nick cleared");
    }
}

}  // namespace

std::vector<std::string> RepairNickStore(NickStore& store) {
    std::vector<std::string> repairs;
    CutCount(store.NickCount, kMaxNicks, "NickCount", repairs);
    CutCount(store.MemoPoolCount, kMemoPoolSlots, "MemoPoolCount", repairs);
    for (std::uint16_t i = 1; i <= store.NickCount; ++i) RepairNickRecord(store, i, repairs);
    DropSharedMemoPositions(store, repairs);
    return repairs;
}

std::vector<std::string> RepairChannelTable(ChannelTable& table, const NickStore& nicks) {
    std::vector<std::string> repairs;
    CutCount(table.ChannelCount, kMaxChannels, "ChannelCount", repairs);
    const std::uint16_t nickCount = nicks.NickCount;
    for (std::size_t k = 1; k <= table.ChannelCount; ++k) {
        ChannelRecord& channel = table.Channels[k];
        const std::string name = ChannelName(table, k);
        CutCount(channel.AopCount, kMaxAops, name + ": AopCount", repairs);
        CutCount(channel.SopCount, kMaxSops, name + ": SopCount", repairs);
        CutCount(channel.AvoiceCount, kMaxAvoices, name + ": AvoiceCount", repairs);
        CutCount(channel.CofounderCount, kMaxCofounders, name + ": CofounderCount", repairs);
        CutCount(channel.AkickCount, kMaxAkicks, name + ": AkickCount", repairs);
        if (channel.Founder > nickCount) {
            repairs.push_back(name + ": Founder " + std::to_string(channel.Founder) +
                              " names no nick; cleared");
            channel.Founder = 0;
        }
        ClearStrayNickIndexes(channel.AopList, channel.AopCount, nickCount, name + ": AopList",
                              repairs);
        ClearStrayNickIndexes(channel.SopList, channel.SopCount, nickCount, name + ": SopList",
                              repairs);
        ClearStrayNickIndexes(channel.AvoiceList, channel.AvoiceCount, nickCount,
                              name + ": AvoiceList", repairs);
        ClearStrayNickIndexes(channel.CofounderList, channel.CofounderCount, nickCount,
                              name + ": CofounderList", repairs);
    }
    return repairs;
}

}  // namespace kestrune
