// OperServ SERVOP, SERVADM and STAFF. A changed level takes effect for a
// connected user at that user's next authorization.
#include "services/oper/staff_commands.h"

#include <string>

#include "link/engine.h"
#include "link/replies.h"
#include "services/oper/staff_levels.h"
#include "services/oper/staff_notices.h"
#include "store/service_lists.h"
#include "store/text.h"

namespace kestrune {

namespace {

void Reply(Engine& engine, const ServiceRequest& request, std::string_view text) {
    SendNotice(engine, engine.names.operServ, request.sender, text);
}

// The record word 2 names, or nullptr after the syntax or not-registered
// reply. add is set for "add", cleared for "del".
NickRecord* StaffTarget(Engine& engine, const ServiceRequest& request, bool& add,
                        std::string_view syntax, std::string_view notRegistered) {
    const std::string action = FoldCase(request.arg[1]);
    if (request.arg[2].empty() || (action != "add" && action != "del")) {
        Reply(engine, request, syntax);
        return nullptr;
    }
    add = action == "add";
    const std::uint16_t index = FindNick(*engine.nicks, request.arg[2]);
    if (index == 0) {
        Reply(engine, request, notRegistered);
        return nullptr;
    }
    return &engine.nicks->NickTable[index];
}

void Announce(Engine& engine, const ServiceRequest& request, std::string_view change,
              const NickRecord& record, std::string_view list) {
    SendGlobops(engine, "* " + std::string(request.sender) + " " + std::string(change) + " " +
                            record.Nick.str() + " " + std::string(list));
}

}  // namespace

void OperServServop(Engine& engine, const ServiceRequest& request) {
    bool add = false;
    NickRecord* record = StaffTarget(engine, request, add, "Syntax: SERVOP (Add/Del) <nickname>",
                                     "That nick is not registered.");
    if (record == nullptr) return;
    const std::string nick = record->Nick.str();
    if (add) {
        Reply(engine, request, nick + " is now a Services Operator.");
        Announce(engine, request, "added", *record, "to the Services Operator list.");
        record->StaffLevel = kServicesOperator;
    } else {
        if (record->StaffLevel > kServicesOperator) {
            return Reply(engine, request, "You may only delete Services Operators.");
        }
        if (record->StaffLevel == 0) return Reply(engine, request, "That user isn't a Services Operator!");
        record->StaffLevel = 0;
        Reply(engine, request, nick + " is no longer a Services Operator.");
        Announce(engine, request, "deleted", *record, "from the Services Operator list.");
    }
    WriteServiceLists(engine);
}

void OperServServadm(Engine& engine, const ServiceRequest& request) {
    bool add = false;
    NickRecord* record = StaffTarget(engine, request, add, "Syntax: SERVADM (ADD/DEL) <nickname>",
                                     "That nickname is not registered.");
    if (record == nullptr) return;
    const std::string nick = record->Nick.str();
    if (add) {
        record->StaffLevel = kServicesAdministrator;
        Reply(engine, request, nick + " is now a Services Administrator.");
        Announce(engine, request, "added", *record, "to the Services Administrator list.");
    } else {
        if (record->StaffLevel == kServicesRoot) {
            return Reply(engine, request, "You may only delete Services Administrators.");
        }
        if (record->StaffLevel < kServicesAdministrator) {
            return Reply(engine, request, "That user does not have Services Adminsitrator privileges.");
        }
        record->StaffLevel = 0;
        Reply(engine, request, nick + " is no longer a Services Administrator.");
        Announce(engine, request, "deleted", *record, "from the Services Administrator list.");
    }
    WriteServiceLists(engine);
}

void OperServStaff(Engine& engine, const ServiceRequest& request) {
    const NickStore& store = *engine.nicks;
    const std::pair<int, std::string_view> levels[] = {
        {kServicesOperator, "List of \002Services Operators\002:"},
        {kServicesAdministrator, "List of \002Services Administrators\002:"},
        {kServicesRoot, "List of \002Services Root Administrators\002:"},
    };
    for (const auto& [level, heading] : levels) {
        Reply(engine, request, heading);
        for (std::uint16_t index = 1; index <= store.NickCount && index <= kMaxNicks; ++index) {
            const NickRecord& record = store.NickTable[index];
            if (record.StaffLevel == level) Reply(engine, request, " " + record.Nick.str());
        }
    }
    Reply(engine, request, "End of STAFF.");
}

}  // namespace kestrune
