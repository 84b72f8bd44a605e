// MemoServ LIST, READ, DEL and PURGE: the caller's own memos.
#include <algorithm>
#include <optional>
#include <string>

#include "services/memo/memo_call.h"
#include "store/decimal_integer.h"
#include "store/filled_positions.h"

namespace kestrune {

namespace {

// Maps memo position k (1-based) of nick index to its slot in the shared memo pool. It gives
// nullopt when k lies beyond MemoCount or the per-nick array, or when the stored slot lies outside
// the filled pool, so a bad slot reads as empty instead of being indexed.
std::optional<std::uint16_t> PoolSlot(const NickStore& store, std::uint16_t index, std::size_t k) {
    const NickRecord& record = store.NickTable[index];
    if (k < 1 || k > record.MemoCount || k > kMaxMemosPerNick) return std::nullopt;
    const std::uint16_t slot = record.MemoSlots[k];
    if (slot < 1 || slot > store.MemoPoolCount || slot > kMemoPoolSlots) return std::nullopt;
    return slot;
}


// The memo position word 1 names, or 0 after answering why there is none.
std::size_t MemoPosition(const ServiceCall& call, std::string_view usage) {
    // A word that starts like a number but is not one ("1x", or too big to
    // count) ends the command without an answer.
    const std::string_view word = call.request.arg[1];
    // Missing gets the usage line and a non-number gets a message; only Number goes on to the
    // range check.
    const DecimalWord read = ReadDecimal(word);
    switch (read.kind) {
    case NumberWord::Missing: call.InvalidSyntax(usage); return 0;
    case NumberWord::NotNumeric: call.Reply("Invalid numeric value."); return 0;
    case NumberWord::Malformed: return 0;
    case NumberWord::Number: break;
    }
    const NickRecord& record = call.CallerRecord();
    // The range check counts the filled positions, so a caller holding three memos who asks for 0
    // or 4 is told there is no such memo.
    const std::size_t held = Filled(record.MemoSlots, record.MemoCount).size();
    const auto number = static_cast<std::uint64_t>(read.value);
    if (number == 0 || number > held) {
        call.Reply("Error: No such memo " + std::string(word));
        return 0;
    }
    return static_cast<std::size_t>(number);
}

}  // namespace

// Both accessors return an empty view when PoolSlot rejects the position, so callers can print the
// result without checking it first.
std::string_view MemoSenderAt(const NickStore& store, std::uint16_t index, std::size_t k) {
    const auto slot = PoolSlot(store, index, k);
    return slot ? store.MemoSender[*slot].view() : std::string_view();
}

std::string_view MemoTextAt(const NickStore& store, std::uint16_t index, std::size_t k) {
    const auto slot = PoolSlot(store, index, k);
    return slot ? store.MemoText[*slot].view() : std::string_view();
}

// Lists each filled position with its number and sender; a leading '*' marks an unread memo.
void MemoList(const ServiceCall& call) {
    call.Reply("\002Memo list for " + std::string(call.request.sender) +
               "\002: To read, use command: READ <num>");
    const NickRecord& record = call.CallerRecord();
    for (const std::size_t k : Filled(record.MemoSlots, record.MemoCount)) {
        std::string line = record.MemoUnread[k] ? "   *" : "   ";
        line += std::to_string(k);
        line += ' ';
        line += MemoSenderAt(call.store(), call.callerNick, k);
        call.Reply(line);
    }
    call.Reply("End of list");
}

void MemoRead(const ServiceCall& call) {
    const std::size_t k = MemoPosition(call, "Usage: READ <number>");
    if (k == 0) return;
    // The header echoes the word as the caller typed it, not the parsed number.
    const std::string word(call.request.arg[1]);
    call.Reply("Memo " + word + " from " + std::string(MemoSenderAt(call.store(), call.callerNick, k)) +
               ".  To delete, use command: DEL " + word);
    call.Reply(MemoTextAt(call.store(), call.callerNick, k));
    // Reading clears the unread mark. UnreadCount drops only for a memo that was still marked and
    // never goes below zero, so reading the same memo again changes nothing.
    NickRecord& record = call.CallerRecord();
    if (record.MemoUnread[k]) {
        record.MemoUnread[k] = 0;
        if (record.UnreadCount > 0) --record.UnreadCount;
    }
}

void MemoDelete(const ServiceCall& call) {
    const std::size_t k = MemoPosition(call, "Usage: DEL <number>");
    if (k == 0) return;
    // k has already passed MemoPosition's range check before DeleteMemo gets it.
    DeleteMemo(call.store(), call.callerNick, k);
    call.Reply("Memo " + std::string(call.request.arg[1]) + " has been marked as deleted.");
}

void MemoPurge(const ServiceCall& call) {
    // PURGE takes no argument and asks for no confirmation.
    DeleteAllMemos(call.store(), call.callerNick);
    call.Reply("Your memo list has been purged.");
}

}  // namespace kestrune
