/*
 * Drops one nick record and repairs online users' indexes into the nick and channel tables.
 * Channel references are saved by name before DeleteNick and looked up again afterwards. Nick
 * references are renumbered on the basis that the last record moved into the freed slot. DropNick
 * fixes the order of these steps: quit any enforcer, take the snapshot, delete, renumber, restore.
 */
#include "services/nick/drop_nick.h"

#include <string>
#include <utility>
#include <vector>

#include "link/server_link.h"
#include "state/service_context.h"
#include "services/nick/enforcement.h"

namespace kestrune {

namespace {

// Channel indexes cannot be renumbered by arithmetic: the cascade may delete
// several channels, each moving the last one. Re-find them by name instead.
struct ChannelReference {
    std::size_t user;
    std::string name;
};

// A channel index past ChannelCount is saved as an empty name, which the restore turns into 0.
std::vector<ChannelReference> RememberIdentifiedChannels(const ServiceContext& ctx) {
    std::vector<ChannelReference> references;
    const ChannelTable& channels = *ctx.channels;
    for (std::size_t e = 1; e <= ctx.users.Count(); ++e) {
        const std::uint16_t channel = ctx.users[e].IdentifiedChannel;
        if (channel == 0) continue;
        std::string name = channel <= channels.ChannelCount
                               ? channels.Channels[channel].Name.str()
                               : std::string();
        references.push_back({e, std::move(name)});
    }
    return references;
}

void RestoreIdentifiedChannels(ServiceContext& ctx, const std::vector<ChannelReference>& references) {
    for (const ChannelReference& reference : references) {
        ctx.users[reference.user].IdentifiedChannel =
            reference.name.empty() ? 0 : FindChannel(*ctx.channels, reference.name);
    }
}

// For example, with 7 records and nick 3 dropped, users identified to 3 go to 0 and users
// identified to 7 go to 3, following the record moved into slot 3.
void RenumberIdentifiedNicks(ServiceContext& ctx, std::uint16_t dropped, std::uint16_t last) {
    for (std::size_t e = 1; e <= ctx.users.Count(); ++e) {
        std::uint16_t& identified = ctx.users[e].IdentifiedNick;
        if (identified == dropped) {
            identified = 0;
        } else if (identified == last) {
            identified = dropped;
        }
    }
}

}  // namespace

void DropNick(ServiceContext& ctx, ServerLink& link, std::uint16_t index) {
    NickStore& store = *ctx.nicks;
    if (index == 0 || index > store.NickCount) return;
    const NickRecord& record = store.NickTable[index];
    if (EnforcerHoldsNick(record)) SendEnforcerQuit(link, record.Nick.view());

    // NickCount is read before DeleteNick changes the table, so last names the record that will be
    // moved.
    const std::uint16_t last = store.NickCount;
    // The snapshot must come before DeleteNick, because afterwards the stored channel indexes may
    // point at moved or removed channels.
    const std::vector<ChannelReference> channels = RememberIdentifiedChannels(ctx);
    DeleteNick(store, *ctx.channels, index);
    RenumberIdentifiedNicks(ctx, index, last);
    RestoreIdentifiedChannels(ctx, channels);
}

}  // namespace kestrune
