/*
 * Checks the fuzz targets' invariants over the nick store, the channel table, the online-user
 * table and the service lists, stopping at the first broken one through Require. CheckEngine runs
 * the table checks, then the online users, then the service lists. CheckTables hands the nick
 * count to the channel checks, so every nick index in a channel is bounded by the store it sits
 * beside. CheckImagesSurviveALoad runs the repair routines over copies of saved images and
 * requires that they find nothing and change no byte. CheckServiceListsRewrite writes
 * services.conf, reads it back and writes it again, then compares the two writes.
 */
#include "engine/persistence.h"
#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "store/channel_table.h"
#include "store/database_repair.h"
#include "store/file_io.h"
#include "store/nick_store.h"
#include "store/service_lists.h"
#include "store/text.h"

namespace kestrune {

void Require(bool ok, std::string_view what, long where) {
    if (ok) return;
    // The %.*s form prints the view by its size, since a string_view need not end in a null;
    // Require(false, "x", 3) prints "invariant broken: x (3)".
    std::fprintf(stderr, "invariant broken: %.*s", static_cast<int>(what.size()), what.data());
    if (where >= 0) std::fprintf(stderr, " (%ld)", where);
    std::fprintf(stderr, "\n");
    std::abort();
}

namespace {

void CheckMemos(const NickStore& nicks) {
    // One flag per pool slot, indexed from 1 so that slot numbers index it directly. The range
    // test on a slot runs first and aborts on failure, so named[slot] is never read outside the
    // vector.
    std::vector<bool> named(kMemoPoolSlots + 1, false);
    for (std::size_t i = 1; i <= nicks.NickCount; ++i) {
        const NickRecord& record = nicks.NickTable[i];
        const long nick = static_cast<long>(i);
        Require(record.MemoCount <= kMaxMemosPerNick, "nick: MemoCount above 64", nick);
        std::size_t unread = 0;
        for (std::size_t k = 1; k <= kMaxMemosPerNick; ++k) {
            // Flags past MemoCount must be clear, and those within are counted. With MemoCount 3
            // and flags 1, 0, 1 the tally is 2, so UnreadCount must be 2, and flags 4 up to the
            // last must all be 0.
            if (k > record.MemoCount) {
                Require(record.MemoUnread[k] == 0, "nick: unread flag past its memos", nick);
                continue;
            }
            unread += record.MemoUnread[k] != 0;
            const std::uint16_t slot = record.MemoSlots[k];
            Require(slot >= 1 && slot <= nicks.MemoPoolCount, "nick: memo outside the pool", nick);
            Require(!named[slot], "pool slot named twice", slot);
            named[slot] = true;
        }
        Require(record.UnreadCount == unread, "nick: UnreadCount disagrees with its flags", nick);
    }
}

void CheckNicks(const NickStore& nicks) {
    Require(nicks.NickCount <= kMaxNicks, "NickCount above 511");
    Require(nicks.MemoPoolCount <= kMemoPoolSlots, "MemoPoolCount above 4096");
    Require(nicks.NickTable[0].Nick == kSentinelNick, "slot 0 is not the sentinel");
    for (std::size_t i = 1; i <= nicks.NickCount; ++i) {
        const NickRecord& record = nicks.NickTable[i];
        const long nick = static_cast<long>(i);
        Require(record.AccessCount <= kMaxAccessMasks, "nick: AccessCount above 10", nick);
        // Zero is rejected here, so every registered nick must forward its memos to some
        // registered nick, possibly itself.
        Require(record.MemoForward >= 1 && record.MemoForward <= nicks.NickCount,
                "nick: MemoForward names no nick", nick);
        Require(IsEnforcementState(record.EnforceCounter), "nick: EnforceCounter in no state",
                nick);
    }
    CheckMemos(nicks);
}

template <std::size_t N>
void CheckNickList(const OneBased<std::uint16_t, N>& list, std::size_t count, std::size_t room,
                   std::uint16_t nickCount, const char* what, long channel) {
    // The count is tested before the loop, so a count above room aborts before any entry past it
    // is read. Only the first count entries are checked, and 0 passes the bound.
    Require(count <= room, what, channel);
    for (std::size_t k = 1; k <= count; ++k) Require(list[k] <= nickCount, what, channel);
}

void CheckChannels(const ChannelTable& table, std::uint16_t nickCount) {
    Require(table.ChannelCount <= kMaxChannels, "ChannelCount above 256");
    for (std::size_t k = 1; k <= table.ChannelCount; ++k) {
        const ChannelRecord& c = table.Channels[k];
        const long channel = static_cast<long>(k);
        Require(c.Founder <= nickCount, "channel: Founder names no nick", channel);
        CheckNickList(c.AopList, c.AopCount, kMaxAops, nickCount, "channel: AopList", channel);
        CheckNickList(c.SopList, c.SopCount, kMaxSops, nickCount, "channel: SopList", channel);
        CheckNickList(c.AvoiceList, c.AvoiceCount, kMaxAvoices, nickCount, "channel: AvoiceList",
                      channel);
        CheckNickList(c.CofounderList, c.CofounderCount, kMaxCofounders, nickCount,
                      "channel: CofounderList", channel);
        // Akick entries are masks rather than nick indexes, so only their count is bounded.
        Require(c.AkickCount <= kMaxAkicks, "channel: AkickCount above 16", channel);
    }
}

}  // namespace

void CheckTables(const NickStore& nicks, const ChannelTable& channels) {
    CheckNicks(nicks);
    CheckChannels(channels, nicks.NickCount);
}

void CheckOnlineUsers(const Engine& engine) {
    const OnlineUserTable& users = engine.users;
    // Keyed by views into each entry's Host, which stay valid because the table is not changed
    // during the scan. The tallies are then compared with CountHost for each host.
    std::unordered_map<std::string_view, std::size_t> byHost;
    for (std::size_t e = 1; e <= users.Count(); ++e) {
        const OnlineUser& user = users[e];
        const long entry = static_cast<long>(e);
        // With one entry per nick, the first match of every entry's nick is
        // the entry itself.
        Require(users.FindOnline(user.Nick) == e, "online: another entry holds the nick", entry);
        ++byHost[user.Host];
        Require(static_cast<int>(user.IdentState) >= -1 && static_cast<int>(user.IdentState) <= 2, "online: IdentState", entry);
        Require(user.ServicesAccess >= -2 && user.ServicesAccess <= 3, "online: ServicesAccess",
                entry);
        Require(user.IdentifiedNick <= engine.nicks->NickCount, "online: IdentifiedNick", entry);
        Require(user.IdentifiedChannel <= engine.channels->ChannelCount,
                "online: IdentifiedChannel", entry);
    }
    for (const auto& [host, count] : byHost) {
        Require(users.CountHost(host) == count, "online: CountHost disagrees with a scan");
    }
}

void CheckServiceLists(const Engine& engine) {
    const ServiceLists& lists = engine.lists;
    Require(lists.AutoKillCount <= kListRoom, "AutoKillCount above its room");
    Require(lists.IgnoreCount <= kListRoom, "IgnoreCount above its room");
    Require(lists.CloneLimitCount <= kListRoom, "CloneLimitCount above its room");
    Require(lists.JupeCount <= kListRoom, "JupeCount above its room");
}

void CheckEngine(const Engine& engine) {
    CheckTables(*engine.nicks, *engine.channels);
    CheckOnlineUsers(engine);
    CheckServiceLists(engine);
}

void CheckImagesSurviveALoad(const NickStore& nicks, const ChannelTable& channels) {
    // Kept from input to input: fresh blocks of this size would cost more
    // than the checks.
    static const auto loadedNicks = std::make_unique<NickStore>();
    // Assigning into the kept blocks overwrites them whole, so nothing from an earlier input
    // carries into this check.
    static const auto loadedChannels = std::make_unique<ChannelTable>();
    *loadedNicks = nicks;
    *loadedChannels = channels;
    WriteSentinel(*loadedNicks);
    // The sentinel goes into the copy before the repairs run, so the byte comparison below passes
    // only if the given nicks already hold it in slot 0.
    const std::vector<std::string> nickRepairs = RepairNickStore(*loadedNicks);
    const std::vector<std::string> channelRepairs =
        RepairChannelTable(*loadedChannels, *loadedNicks);
    Require(nickRepairs.empty(), "a load of a saved nicks.lst repairs: " +
                                     (nickRepairs.empty() ? "" : nickRepairs.front()));
    Require(channelRepairs.empty(), "a load of a saved chans.lst repairs: " +
                                        (channelRepairs.empty() ? "" : channelRepairs.front()));
    // Comparing whole blocks catches any change made to the copies even when no repair text was
    // returned.
    Require(std::memcmp(loadedNicks.get(), &nicks, sizeof nicks) == 0,
            "a load of a saved nicks.lst changes it");
    Require(std::memcmp(loadedChannels.get(), &channels, sizeof channels) == 0,
            "a load of a saved chans.lst changes it");
}

void CheckServiceListsRewrite(Engine& engine) {
    // Without loaded service lists there is nothing to round-trip, so the check is skipped.
    if (!engine.serviceListsLoaded) return;
    const std::string path = engine.dataDir + "services.conf";
    Require(WriteServiceLists(engine) == SaveResult::Saved, "services.conf could not be written");
    const std::string first = ReadWholeFile(path);
    ReadServiceLists(engine);
    Require(WriteServiceLists(engine) == SaveResult::Saved, "services.conf could not be written again");
    // Comparing the second write with the first shows that reading back and writing again alters
    // nothing.
    Require(ReadWholeFile(path) == first, "services.conf reads back differently");
}

}  // namespace kestrune
