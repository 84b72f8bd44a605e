// NickServ ACCESS LIST/ADD/DEL: the owner's address masks, by which services
// recognise the owner without a password.
#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/nick/password_gate.h"
#include "store/text.h"

namespace kestrune {

namespace {

void AddMask(Engine& engine, const ServiceRequest& request, std::uint16_t index) {
    std::string_view mask = request.arg[2];
    if (!mask.empty() && mask.front() == '~') mask.remove_prefix(1);
    // An empty mask would never match anyone and only take a place.
    if (mask.empty()) {
        NickReply(engine, request, "Invalid syntax.");
        NickReply(engine, request, "Usage: /msg " + engine.names.nickServ + " access add <mask>");
        return;
    }
    if (AddAccessMask(*engine.nicks, index, mask) != 0) {
        NickReply(engine, request, "You already have 10 access masks!");
        return;
    }
    NickReply(engine, request, std::string(mask) + " added to your access mask list");
}

void DeleteMask(Engine& engine, const ServiceRequest& request, std::uint16_t index) {
    const std::string mask(request.arg[2]);
    if (DeleteAccessMask(*engine.nicks, index, mask) != 0) {
        NickReply(engine, request, mask + " is not in your access mask list");
        return;
    }
    NickReply(engine, request, mask + " removed from your access mask list");
}

void ListMasks(Engine& engine, const ServiceRequest& request, std::uint16_t index) {
    const NickRecord& record = Record(engine, index);
    NickReply(engine, request, "\002Access list for " + std::string(request.sender) + ":");
    for (std::size_t k = 1; k <= record.AccessCount && k <= record.AccessMasks.size(); ++k)
        NickReply(engine, request, "  " + std::to_string(k) + " " + record.AccessMasks[k].str());
    NickReply(engine, request, "End of list");
}

}  // namespace

void NickServAccess(Engine& engine, const ServiceRequest& request) {
    const std::uint16_t index = CallerNickRecord(engine, request);
    if (index == 0) {
        NickReply(engine, request, "Nick " + std::string(request.sender) + " not registered.");
        return;
    }
    if (!PassPasswordGate(engine, request, index, "Password authentication needed for that command:"))
        return;
    const std::string subcommand = FoldCase(request.arg[1]);
    if (subcommand == "add") {
        AddMask(engine, request, index);
    } else if (subcommand == "del") {
        DeleteMask(engine, request, index);
    } else if (subcommand == "list") {
        ListMasks(engine, request, index);
    } else {
        NickReply(engine, request, "Valid options are LIST, ADD, and DEL.");
    }
}

}  // namespace kestrune
