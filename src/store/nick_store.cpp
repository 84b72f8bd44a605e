/*
 * Adds, finds and removes registered nicks in NickTable, which stays gapless at 1..NickCount.
 * Removing nick d first fixes every index stored elsewhere: channel lists and founders, then memo
 * forwards, then d's own memos. Only after that does it copy the last record into slot d and
 * shrink the count.
 */
#include "store/nick_store.h"

#include "store/channel_table.h"
#include "store/filled_positions.h"
#include "store/text.h"

namespace kestrune {

void WriteSentinel(NickStore& store) {
    NickRecord& sentinel = store.NickTable[0];
    sentinel.Nick = kSentinelNick;
    sentinel.LastAddress = kSentinelAddress;
}

std::uint16_t FindNick(const NickStore& store, std::string_view name) {
    const std::string folded = FoldCase(name.substr(0, 30));
    // A name that folds to nothing is never compared and gives 0, the index that names nobody.
    if (folded.empty()) return 0;
    for (const std::size_t i : FilledPositions(store.NickCount, kMaxNicks)) {
        if (SameFolded(store.NickTable[i].Nick, folded)) return static_cast<std::uint16_t>(i);
    }
    return 0;
}

std::uint16_t AddNick(NickStore& store, std::string_view nick, std::string_view password,
                      std::string_view lastAddress, std::string_view realName, DateTime now) {
    if (store.NickCount >= kMaxNicks) return 0;
    const std::uint16_t index = ++store.NickCount;
    NickRecord& record = store.NickTable[index];
    record.Nick = nick;
    record.Password = password;
    record.LastAddress = lastAddress;
    record.RealName = realName;
    record.AccessCount = 0;
    record.StaffLevel = 0;
    record.MemoCount = 0;
    record.UnreadCount = 0;
    // All 64 unread flags are cleared, not just the used ones: a flag left set by an earlier
    // holder of the slot would be counted as unread by the next load.
    for (std::size_t k = 1; k <= kMaxMemosPerNick; ++k) record.MemoUnread[k] = 0;
    record.KillEnforce = 0;
    record.EnforceCounter = 0;
    record.NoExpire = 0;
    record.Url.clear();
    record.Registered = now;
    record.LastSeen = now;
    return index;
}

namespace {

// d disappears, L (the record that moves) becomes d.
void Renumber(std::uint16_t& entry, std::uint16_t d, std::uint16_t last) {
    // With d=3 and last=7, an entry 3 becomes 0 and an entry 7 becomes 3, the moved record's new
    // index. With d=last=7, an entry 7 only becomes 0.
    if (entry == d) entry = 0;
    if (entry == last) entry = d;
}

template <std::size_t N>
void RenumberList(OneBased<std::uint16_t, N>& list, std::uint8_t count, std::uint16_t d,
                  std::uint16_t last) {
    const std::size_t used = std::min<std::size_t>(count, N);
    for (std::size_t k = 1; k <= used; ++k) Renumber(list[k], d, last);
}

void RenumberChannels(ChannelTable& channels, std::uint16_t d, std::uint16_t last) {
    for (const std::size_t j : Filled(channels.Channels, channels.ChannelCount)) {
        ChannelRecord& channel = channels.Channels[j];
        RenumberList(channel.AopList, channel.AopCount, d, last);
        RenumberList(channel.SopList, channel.SopCount, d, last);
        RenumberList(channel.AvoiceList, channel.AvoiceCount, d, last);
        RenumberList(channel.CofounderList, channel.CofounderCount, d, last);
        Renumber(channel.Founder, d, last);
    }
    // A channel whose founder is gone goes with it; the channel moved into
    // its place is examined next.
    std::uint16_t j = 1;
    while (j <= channels.ChannelCount && j <= kMaxChannels) {
        if (channels.Channels[j].Founder == 0) {
            DeleteChannel(channels, j);
        } else {
            ++j;
        }
    }
}

}  // namespace

void DeleteNick(NickStore& store, ChannelTable& channels, std::uint16_t d) {
    const std::uint16_t last = store.NickCount;
    if (d == 0 || d > last || last > kMaxNicks) return;

    RenumberChannels(channels, d, last);

    for (std::uint16_t i = 1; i <= last; ++i) {
        std::uint16_t& forward = store.NickTable[i].MemoForward;
        // A forward to d falls back to the holder's own index, meaning no forwarding; one to last
        // follows that record to d. With d=3 and last=7, record 5 forwarding to 3 ends at 5.
        // Record 7 forwarding to 3 passes through 7 and ends at 3, its own index after the move.
        if (forward == d) forward = i;
        if (forward == last) forward = d;
    }

    // Memos go while d still lies within 1..NickCount, as DeleteMemo requires. The last record
    // still sits at its old index at this point, so the pool renumbering finds its memos.
    DeleteAllMemos(store, d);

    store.NickTable[d] = store.NickTable[last];
    NickRecord& freed = store.NickTable[last];
    freed.Nick.clear();
    freed.Password.clear();
    freed.LastAddress.clear();
    freed.RealName.clear();
    for (std::size_t k = 1; k <= kMaxAccessMasks; ++k) freed.AccessMasks[k].clear();

    --store.NickCount;
}

int AddAccessMask(NickStore& store, std::uint16_t index, std::string_view mask) {
    if (index == 0 || index > store.NickCount || index > kMaxNicks) return 1;
    NickRecord& record = store.NickTable[index];
    if (record.AccessCount >= kMaxAccessMasks) return 1;
    ++record.AccessCount;
    record.AccessMasks[record.AccessCount] = mask;
    return 0;
}

int DeleteAccessMask(NickStore& store, std::uint16_t index, std::string_view mask) {
    if (index == 0 || index > store.NickCount || index > kMaxNicks) return 1;
    NickRecord& record = store.NickTable[index];
    const std::size_t count = Filled(record.AccessMasks, record.AccessCount).size();
    std::size_t found = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        // The last exact match wins: with masks a, b, a and mask a, position 3 is removed, leaving
        // a, b.
        if (record.AccessMasks[k] == mask) found = k;
    }
    if (found == 0) return 1;
    // Later masks shift down one place, and the vacated last position is cleared so the list stays
    // gapless.
    for (std::size_t k = found; k < count; ++k) record.AccessMasks[k] = record.AccessMasks[k + 1];
    record.AccessMasks[count].clear();
    record.AccessCount = static_cast<std::uint8_t>(count - 1);
    return 0;
}

}  // namespace kestrune
