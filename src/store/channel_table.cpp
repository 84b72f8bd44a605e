/*
 * Looks up, adds and deletes registered channels and edits their five access lists, all in place
 * in the fixed one-based table that is saved as chans.lst. Channels fill slots 1..ChannelCount
 * with no gaps: adding takes the next slot and deleting moves the last channel into the hole, so
 * channel indexes are not stable. Nick lists store nick indexes found through FindNick, while
 * AKICK stores the mask text. Results come back as the small int codes from the header.
 */
#include "store/channel_table.h"

#include <algorithm>

#include "store/filled_positions.h"
#include "store/nick_store.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The kMaxChannels bound also holds when a damaged file has a ChannelCount above 256, so such an
// index never reaches past the table.
bool InUse(const ChannelTable& table, std::uint16_t channel) {
    return channel >= 1 && channel <= table.ChannelCount && channel <= kMaxChannels;
}

// One nick list of a channel: its entries, its count and its capacity.
struct NickList {
    std::uint16_t* entries;   // position k at entries[k - 1]
    std::uint8_t& count;
    std::size_t capacity;

    std::uint16_t& at(std::size_t position) { return entries[position - 1]; }
};

// Cofounder and Akick both fall through to the cofounder list below; both callers here branch off
// Akick before calling.
NickList ListOf(ChannelRecord& channel, ChannelList list) {
    switch (list) {
        case ChannelList::Aop: return {channel.AopList.items, channel.AopCount, kMaxAops};
        case ChannelList::Sop: return {channel.SopList.items, channel.SopCount, kMaxSops};
        case ChannelList::Avoice:
            return {channel.AvoiceList.items, channel.AvoiceCount, kMaxAvoices};
        case ChannelList::Cofounder:
        case ChannelList::Akick:   // not a nick list; callers handle it first
            break;
    }
    return {channel.CofounderList.items, channel.CofounderCount, kMaxCofounders};
}

}  // namespace

std::uint16_t FindChannel(const ChannelTable& table, std::string_view name) {
    // Cutting to 64 first makes a longer name compare as its first 64 bytes, the most a stored
    // name holds. An empty name returns 0 instead of matching an empty slot.
    const std::string folded = FoldCase(name.substr(0, 64));
    if (folded.empty()) return 0;
    for (const std::size_t k : Filled(table.Channels, table.ChannelCount)) {
        if (SameFolded(table.Channels[k].Name, folded)) return static_cast<std::uint16_t>(k);
    }
    return 0;
}

std::uint16_t AddChannel(ChannelTable& table, const NickStore& nicks, std::string_view name,
                         std::uint16_t founder, std::string_view password,
                         std::string_view description, DateTime now) {
    if (table.ChannelCount >= kMaxChannels) return 0;
    // With 5 channels in use, the new one takes slot 6 and 6 is returned.
    const std::uint16_t index = ++table.ChannelCount;
    ChannelRecord& channel = table.Channels[index];
    channel.Name = name;
    channel.Founder = founder;
    channel.Password = password;
    channel.Description = description;
    channel.Url.clear();
    channel.AopCount = 0;
    channel.SopCount = 0;
    channel.AvoiceCount = 0;
    channel.CofounderCount = 0;
    // A free slot already has no AutoKicks; a slot of a damaged file may not.
    channel.AkickCount = 0;
    channel.LeaveOps = 0;
    channel.InviteOnly = 0;
    channel.Secret = 0;
    channel.Moderated = 0;
    channel.Restrict = 0;
    channel.Protect = 1;
    channel.Topic = description;
    // A founder index of kNickSlots or more leaves the setter empty rather than reading past the
    // nick table.
    channel.TopicSetter =
        founder < kNickSlots ? nicks.NickTable[founder].Nick.view() : std::string_view();
    channel.Registered = now;
    channel.LastOpped = 0.0;
    channel.ServInChannel = 0;
    return index;
}

void DeleteChannel(ChannelTable& table, std::uint16_t k) {
    if (!InUse(table, k)) return;
    const std::uint16_t last = table.ChannelCount;
    // Example: with 10 channels, deleting 3 copies channel 10 into slot 3, so an index held for
    // channel 10 now names slot 3. Deleting the last channel copies it onto itself and then resets
    // it.
    table.Channels[k] = table.Channels[last];
    ChannelRecord& freed = table.Channels[last];
    freed.Founder = 0;
    freed.Password.clear();
    freed.Description.clear();
    freed.AopCount = 0;
    freed.SopCount = 0;
    freed.AkickCount = 0;
    freed.Protect = 1;
    freed.Moderated = 0;
    freed.InviteOnly = 0;
    freed.Secret = 0;
    --table.ChannelCount;
}

int AddToChannelList(ChannelTable& table, const NickStore& nicks, ChannelList list,
                     std::uint16_t channel, std::string_view nickOrMask) {
    if (!InUse(table, channel)) return kListFull;
    ChannelRecord& record = table.Channels[channel];
    if (list == ChannelList::Akick) {
        if (record.AkickCount >= kMaxAkicks) return kListFull;
        ++record.AkickCount;
        // The count goes up first because the list is one-based: the new mask lands at position
        // count.
        record.AkickList[record.AkickCount] = nickOrMask;
        return kListAdded;
    }
    NickList entries = ListOf(record, list);
    if (entries.count >= entries.capacity) return kListFull;
    const std::uint16_t nick = FindNick(nicks, nickOrMask);
    if (nick == 0) return kNickNotRegistered;
    ++entries.count;
    // No search for an existing entry happens here, so adding the same nick again gives a second
    // entry.
    entries.at(entries.count) = nick;
    return kListAdded;
}

int DeleteFromChannelList(ChannelTable& table, const NickStore& nicks, ChannelList list,
                          std::uint16_t channel, std::string_view nickOrMask) {
    if (!InUse(table, channel)) return kNotInList;
    ChannelRecord& record = table.Channels[channel];
    if (list == ChannelList::Akick) {
        const std::size_t count = Filled(record.AkickList, record.AkickCount).size();
        const std::string wanted = FoldCase(nickOrMask);
        std::size_t found = 0;
        for (std::size_t k = 1; k <= count; ++k) {
            // The scan goes on after a match, so the last equal mask is chosen; then the last mask
            // fills its place. Example: A, B, C with A removed gives C, B.
            if (FoldCase(record.AkickList[k]) == wanted) found = k;
        }
        if (found == 0) return kNotInList;
        record.AkickList[found] = record.AkickList[count];
        record.AkickCount = static_cast<std::uint8_t>(count - 1);
        return kListRemoved;
    }

    const std::uint16_t nick = FindNick(nicks, nickOrMask);
    // Entries of dropped nicks hold 0 and go by the sentinel's name.
    if (nick == 0 && FoldCase(nickOrMask) != FoldCase(kSentinelNick)) return kNotInList;
    NickList entries = ListOf(record, list);
    // Capping at capacity keeps a count from a damaged file from reading past the array.
    const std::size_t count = std::min<std::size_t>(entries.count, entries.capacity);
    std::size_t found = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        if (entries.at(k) == nick) found = k;
    }
    if (found == 0) return kNotInList;
    entries.at(found) = entries.at(count);
    entries.count = static_cast<std::uint8_t>(count - 1);
    return kListRemoved;
}

}  // namespace kestrune
