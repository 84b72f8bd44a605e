// Putting a nick's staff level in force for a connection: the level counts
// only for an IRC operator who has identified to the nick by password.
#include "services/staff_authorization.h"

#include <string>

#include "link/server_link.h"
#include "state/service_context.h"
#include "state/staff_access.h"

namespace kestrune {

namespace {

// The user mode the network shows for each level.
char StaffUserMode(int level) {
    switch (level) {
    case kServicesOperator: return 'C';
    case kServicesAdministrator: return 'a';
    default: return 'R';
    }
}

NickRecord* RecordAt(ServiceContext& ctx, std::uint16_t index) {
    NickStore& store = *ctx.nicks;
    if (index == 0 || index > store.NickCount) return nullptr;
    return &store.NickTable[index];
}

}  // namespace

int AuthorizeStaff(ServiceContext& ctx, ServerLink& link, std::size_t e, std::uint16_t index) {
    if (e == 0 || e > ctx.users.Count()) return 0;
    OnlineUser& user = ctx.users[e];
    user.ServicesAccess = kAccessNormal;
    if (!user.IsOper) return 0;
    NickRecord* record = RecordAt(ctx, index);
    if (record == nullptr || record->StaffLevel == 0) return 0;
    const int level = record->StaffLevel;
    // A level the program never gives (a damaged file) is taken away rather
    // than put in force: a negative one would read as services-ignored.
    if (!IsStaffLevel(level)) {
        record->StaffLevel = 0;
        return 0;
    }
    const std::string nick = user.Nick.str();
    const std::string& operServ = ctx.names.operServ;
    // The password must have been given for this very record: Identified
    // also follows an IDENTIFY for another nick, and a password for one's own
    // nick must not put the level of a nick one merely sits on in force at +o.
    if (!user.Identified() || user.IdentifiedNick != index) {
        link.Reply(operServ, nick,
                   "To get your Services Operator/Admin/Root status, identify to NickServ.");
        return 0;
    }
    user.ServicesAccess = static_cast<std::int8_t>(level);
    std::string text = "Authorization Acknowledged. User now has \002";
    text += StaffLevelName(level);
    text += "\002 access.";
    link.Reply(operServ, nick, text);
    const char mode[] = {'+', StaffUserMode(level), '\0'};
    link.ForceUserModes(operServ, nick, mode);
    return level;
}

int AuthorizeStaff(ServiceContext& ctx, ServerLink& link, std::size_t e) {
    if (e == 0 || e > ctx.users.Count()) return 0;
    return AuthorizeStaff(ctx, link, e, FindNick(*ctx.nicks, ctx.users[e].Nick));
}

void GuardAdminMode(ServiceContext& ctx, ServerLink& link, std::size_t e) {
    if (e == 0 || e > ctx.users.Count()) return;
    const OnlineUser& user = ctx.users[e];
    const NickRecord* identified = RecordAt(ctx, user.IdentifiedNick);
    if (identified != nullptr && identified->StaffLevel >= kServicesAdministrator) return;
    const std::string nick = user.Nick.str();
    link.ForceUserModes(ctx.names.serverName, nick, "-a");
    link.Reply(ctx.names.operServ, nick,
               "You do not have Services Administrator access, either because you are not on "
               "the list or you are not identified.");
}

}  // namespace kestrune
