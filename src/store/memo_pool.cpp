// The memo pool: pool slots 1..MemoPoolCount hold every memo of every nick,
// without gaps; each nick's MemoSlots say which slot holds its memo k.
#include <algorithm>

#include "store/filled_positions.h"
#include "store/nick_store.h"

namespace kestrune {

namespace {

bool InUse(const NickStore& store, std::uint16_t index) {
    return index >= 1 && index <= store.NickCount && index <= kMaxNicks;
}

}  // namespace

// A full pool refuses the memo. (Wiping the whole pool to make room would
// throw away every memo of every nick for the sake of one.)
bool AddMemo(NickStore& store, std::uint16_t r, std::string_view sender, std::string_view text) {
    if (!InUse(store, r)) return false;
    NickRecord& recipient = store.NickTable[r];
    if (recipient.MemoCount >= kMaxMemosPerNick) return false;
    if (store.MemoPoolCount >= kMemoPoolSlots) return false;

    ++recipient.MemoCount;
    const std::uint16_t slot = ++store.MemoPoolCount;
    store.MemoText[slot] = text;
    store.MemoSender[slot] = sender;

    const std::size_t k = recipient.MemoCount;
    recipient.MemoUnread[k] = 1;
    ++recipient.UnreadCount;
    recipient.MemoSlots[k] = slot;
    return true;
}

void DeleteMemo(NickStore& store, std::uint16_t i, std::size_t k) {
    if (!InUse(store, i)) return;
    NickRecord& owner = store.NickTable[i];
    const std::size_t m = owner.MemoCount;
    if (k < 1 || k > m || m > kMaxMemosPerNick) return;
    const std::uint16_t pool = std::min<std::uint16_t>(store.MemoPoolCount, kMemoPoolSlots);

    // The newest memo takes number k.
    const std::uint16_t slot = owner.MemoSlots[k];
    owner.MemoSlots[k] = owner.MemoSlots[m];

    // Loading clears positions that point outside the pool; should one still
    // appear, only the position goes and the pool is left alone.
    const bool slotInPool = slot >= 1 && slot <= pool;
    if (slotInPool) {
        store.MemoText[slot] = store.MemoText[pool];
        store.MemoSender[slot] = store.MemoSender[pool];
    }

    if (owner.MemoUnread[k] != 0 && owner.UnreadCount > 0) --owner.UnreadCount;
    owner.MemoUnread[k] = owner.MemoUnread[m];
    // Position m is no longer held (k itself when the newest memo goes); a
    // flag left there would be counted as unread by the next load.
    owner.MemoUnread[m] = 0;

    // The memo that sat in the last pool slot now sits in the freed one.
    if (slotInPool) {
        for (const std::size_t n : FilledPositions(store.NickCount, kMaxNicks)) {
            NickRecord& holder = store.NickTable[n];
            for (const std::size_t p : Filled(holder.MemoSlots, holder.MemoCount)) {
                if (holder.MemoSlots[p] == pool) {
                    holder.MemoSlots[p] = slot;
                    break;
                }
            }
        }
        store.MemoPoolCount = pool - 1;
    }
    --owner.MemoCount;
}

void DeleteAllMemos(NickStore& store, std::uint16_t i) {
    if (!InUse(store, i)) return;
    while (store.NickTable[i].MemoCount > 0) {
        DeleteMemo(store, i, 1);
    }
}

}  // namespace kestrune
