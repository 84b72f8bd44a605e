// NickServ GETPASS, OVERRIDE and BANISH: services staff reading passwords,
// taking over nicks and making nicks unusable. Each use is announced to the
// operators and logged.
#include "services/nick/staff_commands.h"

#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/drop_nick.h"
#include "services/nick/enforcement.h"
#include "services/nick/nick_reply.h"
#include "services/oper/staff_notices.h"

namespace kestrune {

namespace {

// "<caller nick>!<user>@<host>" with the real host.
std::string CallerMask(Engine& engine, const ServiceRequest& request) {
    return std::string(request.sender) + "!" + Caller(engine, request).Address();
}

}  // namespace

void NickServGetpass(Engine& engine, const ServiceRequest& request) {
    const std::string named(request.arg[1]);
    const OnlineUser& caller = Caller(engine, request);
    if (caller.ServicesAccess <= 0) {
        NickReply(engine, request, "Sorry, that command is for Services Operators and above only.");
        SendGnotice(engine, CallerMask(engine, request) + " failed an attempt to getpass " + named);
        engine.LogLine(std::string(request.sender) + " failed an attempt to getpass " + named);
        return;
    }
    const std::uint16_t index = FindNick(*engine.nicks, named);
    if (index == 0) return NickReply(engine, request, "Nick isn't registered.");
    const NickRecord& record = Record(engine, index);
    if (caller.ServicesAccess < record.StaffLevel) {
        NickReply(engine, request, "You may not getpass a superior.  Shame on you.");
        SendGnotice(engine, CallerMask(engine, request) + " tried to getpass a superior: " + named);
        engine.LogLine(CallerMask(engine, request) + " failed an attempt to getpass superior " + named);
        return;
    }
    engine.LogLine(CallerMask(engine, request) + " used getpass command on " + named);
    SendGnotice(engine, std::string(request.sender) + " used getpass command on " + record.Nick.str());
    NickReply(engine, request, "The password for " + named + " is " + record.Password.str());
}

void NickServOverride(Engine& engine, const ServiceRequest& request) {
    const std::uint16_t index = CallerNickRecord(engine, request);
    if (index == 0) return NickReply(engine, request, "Your nick isn't registered.");
    NickRecord& record = Record(engine, index);
    OnlineUser& caller = Caller(engine, request);
    if (caller.ServicesAccess < record.StaffLevel) {
        return NickReply(engine, request,
                         "The owner of that nick has a higher Services access than you.  You may "
                         "not use OVERRIDE on it.");
    }
    const std::string announcement = CallerMask(engine, request) + " used OVERRIDE on " + record.Nick.str();
    SendGlobops(engine, announcement);
    NickReply(engine, request, "You now have full access to the nick " + record.Nick.str());
    StopEnforcementCountdown(record);
    caller.IdentState = 2;
    engine.SendLine(":" + engine.names.nickServ + " SVSMODE " + std::string(request.sender) + " +r");
    caller.IdentifiedNick = index;
    engine.LogLine(announcement);
}

void NickServBanish(Engine& engine, const ServiceRequest& request) {
    const std::string_view named = request.arg[1];
    if (named.empty()) {
        NickReply(engine, request, "Invalid syntax.");
        NickReply(engine, request, "USAGE: BANISH <nickname> [reason]");
        return;
    }
    NickStore& store = *engine.nicks;
    const std::uint16_t registered = FindNick(store, named);
    if (registered != 0) DropNick(engine, registered);

    const std::string suffix = request.argRest[2].empty() ? std::string(".")
                                                          : ": " + std::string(request.argRest[2]);
    const std::uint16_t index =
        AddNick(store, named, "", engine.names.nickServ + "@" + engine.names.serverName,
                "This nick may NOT be used" + suffix, engine.Now());
    if (index == 0) {
        // Every slot is taken; refusing beats writing past the table.
        return NickReply(engine, request,
                         "The nick table is full: " + std::string(named) + " could not be banished.");
    }
    NickReply(engine, request, "The nickname " + std::string(named) + " is now banished.");
    SendGlobops(engine, std::string(request.sender) + " banished " + std::string(named));
    engine.LogLine(CallerMask(engine, request) + " banished " + std::string(named));

    NickRecord& record = store.NickTable[index];
    record.IgnoreMemos = 1;
    record.KillEnforce = 1;
    record.MemoForward = index;
}

}  // namespace kestrune
