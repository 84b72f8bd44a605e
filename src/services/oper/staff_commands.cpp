// OperServ SERVOP, SERVADM and STAFF. A changed level takes effect for a
// connected user at that user's next authorization.
#include "services/oper/staff_commands.h"

#include <string>

#include "state/service_context.h"
#include "state/staff_access.h"
#include "services/staff_notices.h"
#include "store/filled_positions.h"
#include "store/service_lists.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The record word 2 names, or nullptr after the syntax or not-registered
// reply. add is set for "add", cleared for "del".
NickRecord* StaffTarget(const ServiceCall& call, bool& add,
                        std::string_view syntax, std::string_view notRegistered) {
    // The action word is folded, so "Add", "ADD" and "add" are treated alike. An empty nickname
    // word, or any other action, gets the syntax reply and nullptr.
    const std::string action = FoldCase(call.request.arg[1]);
    if (call.request.arg[2].empty() || (action != "add" && action != "del")) {
        call.Reply(syntax);
        return nullptr;
    }
    add = action == "add";
    // FindNick yields 0 for a nick with no record; any other value indexes NickTable directly.
    const std::uint16_t index = FindNick(*call.ctx.nicks, call.request.arg[2]);
    if (index == 0) {
        call.Reply(notRegistered);
        return nullptr;
    }
    return &call.ctx.nicks->NickTable[index];
}

// Tells the operators "* <sender> <change> <nick> <list>" as a GLOBOPS line. Example: "* X added Y
// to the Services Operator list."
void Announce(const ServiceCall& call, std::string_view change,
              const NickRecord& record, std::string_view list) {
    SendGlobops(call.ctx, call.link, "* " + std::string(call.request.sender) + " " + std::string(change) + " " +
                            record.Nick.str() + " " + std::string(list));
}

}  // namespace

void OperServServop(const ServiceCall& call) {
    bool add = false;
    NickRecord* record = StaffTarget(call, add, "Syntax: SERVOP (Add/Del) <nickname>",
                                     "That nick is not registered.");
    if (record == nullptr) return;
    const std::string nick = record->Nick.str();
    if (add) {
        call.Reply(nick + " is now a Services Operator.");
        Announce(call, "added", *record, "to the Services Operator list.");
        record->StaffLevel = kServicesOperator;
    } else {
        // Deletion touches only the Services Operator level. A record at Administrator or Root
        // level is refused and left as it was, and a record at 0 is refused as not staff.
        if (record->StaffLevel > kServicesOperator) {
            return call.Reply("You may only delete Services Operators.");
        }
        if (record->StaffLevel == 0) return call.Reply("That user isn't a Services Operator!");
        record->StaffLevel = 0;
        call.Reply(nick + " is no longer a Services Operator.");
        Announce(call, "deleted", *record, "from the Services Operator list.");
    }
    // Reached only after an add, or after a delete that cleared the level. Each early return above
    // skips the save.
    call.ctx.host.SaveServiceLists();
}

void OperServServadm(const ServiceCall& call) {
    bool add = false;
    NickRecord* record = StaffTarget(call, add, "Syntax: SERVADM (ADD/DEL) <nickname>",
                                     "That nickname is not registered.");
    if (record == nullptr) return;
    const std::string nick = record->Nick.str();
    if (add) {
        record->StaffLevel = kServicesAdministrator;
        call.Reply(nick + " is now a Services Administrator.");
        Announce(call, "added", *record, "to the Services Administrator list.");
    } else {
        // Only the Administrator level is cleared, and it drops straight to 0 rather than to
        // Operator. Root is refused, and 0 or Operator is refused as lacking Administrator
        // privileges.
        if (record->StaffLevel == kServicesRoot) {
            return call.Reply("You may only delete Services Administrators.");
        }
        if (record->StaffLevel < kServicesAdministrator) {
            return call.Reply("That user does not have Services Adminsitrator privileges.");
        }
        record->StaffLevel = 0;
        call.Reply(nick + " is no longer a Services Administrator.");
        Announce(call, "deleted", *record, "from the Services Administrator list.");
    }
    // As with SERVOP, the lists are saved only on the paths that set StaffLevel.
    call.ctx.host.SaveServiceLists();
}

void OperServStaff(const ServiceCall& call) {
    const NickStore& store = *call.ctx.nicks;
    const std::pair<int, std::string_view> levels[] = {
        {kServicesOperator, "List of \002Services Operators\002:"},
        {kServicesAdministrator, "List of \002Services Administrators\002:"},
        {kServicesRoot, "List of \002Services Root Administrators\002:"},
    };
    // The table is walked once per level, and each heading is sent even when no record holds that
    // level. A StaffLevel matching none of the three constants appears under no heading.
    for (const auto& [level, heading] : levels) {
        call.Reply(heading);
        for (const std::size_t index : FilledPositions(store.NickCount, kMaxNicks)) {
            const NickRecord& record = store.NickTable[index];
            if (record.StaffLevel == level) call.Reply(" " + record.Nick.str());
        }
    }
    call.Reply("End of STAFF.");
}

}  // namespace kestrune
