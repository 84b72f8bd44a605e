// NickServ ACCESS LIST/ADD/DEL: the owner's address masks, by which services
// recognise the owner without a password.
#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/password_gate.h"
#include "store/text.h"

namespace kestrune {

namespace {

// Adds argument 2 as an access mask of nick index after removing one leading '~'; for example,
// "~joe@*.example.org" is stored as "joe@*.example.org".
void AddMask(const ServiceCall& call, std::uint16_t index) {
    std::string_view mask = call.request.arg[2];
    if (!mask.empty() && mask.front() == '~') mask.remove_prefix(1);
    // An empty mask would never match anyone and only take a place.
    if (mask.empty()) {
        call.Reply("Invalid syntax.");
        call.Reply("Usage: /msg " + call.ctx.names.nickServ + " access add <mask>");
        return;
    }
    // Any nonzero result from AddAccessMask is reported as a full list of 10 masks; this code
    // tells no other cause apart.
    if (AddAccessMask(*call.ctx.nicks, index, mask) != 0) {
        call.Reply("You already have 10 access masks!");
        return;
    }
    call.Reply(std::string(mask) + " added to your access mask list");
}

// Unlike AddMask, this removes no leading '~' before the delete, so the mask goes to
// DeleteAccessMask exactly as typed.
void DeleteMask(const ServiceCall& call, std::uint16_t index) {
    const std::string mask(call.request.arg[2]);
    if (DeleteAccessMask(*call.ctx.nicks, index, mask) != 0) {
        call.Reply(mask + " is not in your access mask list");
        return;
    }
    call.Reply(mask + " removed from your access mask list");
}

// Lists the masks numbered from 1 in stored order, under the caller's current nick name.
void ListMasks(const ServiceCall& call, std::uint16_t index) {
    const NickRecord& record = Record(call.ctx, index);
    call.Reply("\002Access list for " + std::string(call.request.sender) + ":");
    for (std::size_t k = 1; k <= record.AccessCount && k <= record.AccessMasks.size(); ++k)
        call.Reply("  " + std::to_string(k) + " " + record.AccessMasks[k].str());
    call.Reply("End of list");
}

}  // namespace

// Works on the record of the nick the caller is using now, and acts only after the password gate
// for that record passes.
void NickServAccess(const ServiceCall& call) {
    const std::uint16_t index = CallerNickRecord(call);
    if (index == 0) {
        call.Reply("Nick " + std::string(call.request.sender) + " not registered.");
        return;
    }
    if (!PassPasswordGate(call, index, "Password authentication needed for that command:"))
        return;
    // The subcommand is folded, so ADD, Add and add all select the same branch.
    const std::string subcommand = FoldCase(call.request.arg[1]);
    if (subcommand == "add") {
        AddMask(call, index);
    } else if (subcommand == "del") {
        DeleteMask(call, index);
    } else if (subcommand == "list") {
        ListMasks(call, index);
    } else {
        call.Reply("Valid options are LIST, ADD, and DEL.");
    }
}

}  // namespace kestrune
