// NickServ INFO, ACC and STATS: what anybody may ask about nicks.
#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/oper/staff_levels.h"

namespace kestrune {

void NickServInfo(Engine& engine, const ServiceRequest& request) {
    const std::string_view nick = request.arg[1];
    if (nick.empty()) {
        NickReply(engine, request,
                  "Invalid syntax. Try /msg " + engine.names.nickServ + " info <nickname>");
        return;
    }
    const std::uint16_t index = FindNick(*engine.nicks, nick);
    if (index == 0) {
        NickReply(engine, request, "Nick " + std::string(nick) + " not registered");
        return;
    }
    const NickStore& store = *engine.nicks;
    const NickRecord& record = store.NickTable[index];
    const std::string name = record.Nick.str();
    auto say = [&](const std::string& text) { NickReply(engine, request, text); };

    say("*** " + name + " is " + record.RealName.str());
    const std::size_t online = engine.users.FindOnline(nick);
    if (online != 0) {
        say("(Currently on IRC) For extra info /whois " + name);
        say("Last seen address: " + engine.users[online].ShownHost);
    } else {
        say("Last seen address: " + record.LastAddress.str());
    }
    if (record.MemoForward != index && record.MemoForward <= store.NickCount)
        say("Memos forward to:  " + store.NickTable[record.MemoForward].Nick.str());
    say("Last seen time:    " + FormatDateTime(record.LastSeen));
    say("Time registered:   " + FormatDateTime(record.Registered));
    say("Time now:          " + FormatDateTime(engine.Now()));
    if (!record.Url.empty()) say("URL:               " + record.Url.str());
    if (record.KillEnforce) say("This user has enabled \002nick kill enforce\002.");
    if (IsStaffLevel(record.StaffLevel))
        say("This user is a \002" + std::string(StaffLevelName(record.StaffLevel)) + "\002.");
    if (record.NoExpire == kNoExpire) say("This nick will not expire.");
    if (record.Password.empty()) say("This nick may not be used.");
    if (record.IgnoreMemos) say("This user does not receive memos.");
    say("*** \002End of Info\002 ***");
}

void NickServAcc(Engine& engine, const ServiceRequest& request) {
    const std::string nick(request.arg[1]);
    const std::size_t online = engine.users.FindOnline(nick);
    if (online == 0) {
        NickReply(engine, request, "ACC " + nick + " unknown@unknown -1");
        return;
    }
    const OnlineUser& user = engine.users[online];
    NickReply(engine, request, "ACC " + nick + " " + user.User + "@" + user.ShownHost + " " +
                                   std::to_string(user.IdentState));
}

void NickServStats(Engine& engine, const ServiceRequest& request) {
    const NickStore& store = *engine.nicks;
    unsigned killEnforced = 0;
    unsigned masks = 0;
    for (std::size_t i = 1; i <= store.NickCount; ++i) {
        if (store.NickTable[i].KillEnforce) ++killEnforced;
        masks += store.NickTable[i].AccessCount;
    }
    NickReply(engine, request, std::to_string(store.NickCount) + " nicks registered");
    NickReply(engine, request, std::to_string(killEnforced) + " nicks with KILL enforce");
    NickReply(engine, request, std::to_string(masks) + " access masks total");
    NickReply(engine, request, "End of STATS.");
}

}  // namespace kestrune
