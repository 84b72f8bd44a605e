// NickServ GETPASS, OVERRIDE and BANISH: services staff reading passwords,
// taking over nicks and making nicks unusable. Each use is announced to the
// operators and logged.
#include "services/nick/staff_commands.h"

#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/drop_nick.h"
#include "services/nick/enforcement.h"
#include "services/staff_notices.h"

namespace kestrune {

void NickServGetpass(const ServiceCall& call) {
    const std::string named(call.request.arg[1]);
    const OnlineUser& caller = call.Caller();
    // Below Services Operator the attempt is refused, and it is still announced and logged with
    // the named nick, whether or not that nick is registered.
    if (caller.ServicesAccess < kServicesOperator) {
        call.Reply("Sorry, that command is for Services Operators and above only.");
        SendGnotice(call.ctx, call.link, call.CallerMask() + " failed an attempt to getpass " + named);
        call.ctx.LogLine(std::string(call.request.sender) + " failed an attempt to getpass " + named);
        return;
    }
    const std::uint16_t index = FindNick(*call.ctx.nicks, named);
    if (index == 0) return call.Reply("Nick isn't registered.");
    const NickRecord& record = Record(call.ctx, index);
    // Only a strictly higher StaffLevel protects a record: a caller whose access equals it may
    // read the password.
    if (caller.ServicesAccess < record.StaffLevel) {
        call.Reply("You may not getpass a superior.  Shame on you.");
        SendGnotice(call.ctx, call.link, call.CallerMask() + " tried to getpass a superior: " + named);
        call.ctx.LogLine(call.CallerMask() + " failed an attempt to getpass superior " + named);
        return;
    }
    call.ctx.LogLine(call.CallerMask() + " used getpass command on " + named);
    // The notice names the nick as stored in the record, while the log line and the reply use it
    // as typed.
    SendGnotice(call.ctx, call.link, std::string(call.request.sender) + " used getpass command on " + record.Nick.str());
    call.Reply("The password for " + named + " is " + record.Password.str());
}

void NickServOverride(const ServiceCall& call) {
    // OVERRIDE works on the record of the nick the caller is using now, not on a named one, and no
    // password gate is passed here.
    const std::uint16_t index = CallerNickRecord(call);
    if (index == 0) return call.Reply("Your nick isn't registered.");
    NickRecord& record = Record(call.ctx, index);
    OnlineUser& caller = call.Caller();
    // As in GETPASS, only a higher StaffLevel blocks; equal access passes.
    if (caller.ServicesAccess < record.StaffLevel) {
        return call.Reply("The owner of that nick has a higher Services access than you.  You may "
                         "not use OVERRIDE on it.");
    }
    const std::string announcement = call.CallerMask() + " used OVERRIDE on " + record.Nick.str();
    SendGlobops(call.ctx, call.link, announcement);
    call.Reply("You now have full access to the nick " + record.Nick.str());
    // From here the caller counts as identified to this record: the countdown stops, IdentState
    // and IdentifiedNick are set and the server is told the nick is registered; the log line
    // repeats the globops text.
    StopEnforcementCountdown(record);
    caller.IdentState = IdentState::Identified;
    call.link.MarkNickRegistered(call.ctx.names.nickServ, call.request.sender, true);
    caller.IdentifiedNick = index;
    call.ctx.LogLine(announcement);
}

void NickServBanish(const ServiceCall& call) {
    const std::string_view named = call.request.arg[1];
    if (named.empty()) {
        call.Reply("Invalid syntax.");
        call.Reply("USAGE: BANISH <nickname> [reason]");
        return;
    }
    NickStore& store = *call.ctx.nicks;
    // registered is 0 when nobody holds the nick; banishing it then only adds the banished record.
    const std::uint16_t registered = FindNick(store, named);
    // Banishing drops the nick with its channels and memos: nobody may do
    // that to a superior's nick, as nobody may OVERRIDE it.
    if (registered != 0 && call.Caller().ServicesAccess < Record(call.ctx, registered).StaffLevel) {
        return call.Reply("The owner of that nick has a higher Services access than you.  You may "
                          "not use BANISH on it.");
    }
    // An existing registration is dropped before the banished record is added under the same name.
    if (registered != 0) DropNick(call.ctx, call.link, registered);

    // The reason becomes part of the record's text: "BANISH foo spam bot" gives "This nick may NOT
    // be used: spam bot", and no reason gives "This nick may NOT be used.".
    const std::string suffix = call.request.argRest[2].empty() ? std::string(".")
                                                          : ": " + std::string(call.request.argRest[2]);
    const std::uint16_t index =
        AddNick(store, named, "", call.ctx.names.nickServ + "@" + call.ctx.names.serverName,
                "This nick may NOT be used" + suffix, call.ctx.Now());
    if (index == 0) {
        // Every slot is taken; refusing beats writing past the table.
        call.ctx.LogLine("The nick database is full (511 nicks): " + std::string(named) +
                         " could not be banished.");
        return call.Reply("The nick table is full: " + std::string(named) + " could not be banished.");
    }
    call.Reply("The nickname " + std::string(named) + " is now banished.");
    SendGlobops(call.ctx, call.link, std::string(call.request.sender) + " banished " + std::string(named));
    call.ctx.LogLine(call.CallerMask() + " banished " + std::string(named));

    // The banished record gets KillEnforce as SET KILL ON would give it, IgnoreMemos set, and
    // MemoForward pointing at its own index.
    NickRecord& record = store.NickTable[index];
    record.IgnoreMemos = 1;
    record.KillEnforce = 1;
    record.MemoForward = index;
}

}  // namespace kestrune
