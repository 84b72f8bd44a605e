// NickServ INFO, ACC and STATS: what anybody may ask about nicks.
#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "state/staff_access.h"

namespace kestrune {

// Nothing here checks who the caller is: anyone may ask about any registered nick named by word 1.
void NickServInfo(const ServiceCall& call) {
    const std::string_view nick = call.request.arg[1];
    if (nick.empty()) {
        call.Reply("Invalid syntax. Try /msg " + call.ctx.names.nickServ + " info <nickname>");
        return;
    }
    // FindNick returns 0 when the nick has no record; record indices start at 1.
    const std::uint16_t index = FindNick(*call.ctx.nicks, nick);
    if (index == 0) {
        call.Reply("Nick " + std::string(nick) + " not registered");
        return;
    }
    const NickStore& store = *call.ctx.nicks;
    const NickRecord& record = store.NickTable[index];
    const std::string name = record.Nick.str();
    auto say = [&](const std::string& text) { call.Reply(text); };

    say("*** " + name + " is " + record.RealName.str());
    // Online status is looked up by the nick asked about; for an online user, ShownHost is shown
    // in place of the stored LastAddress.
    const std::size_t online = call.ctx.users.FindOnline(nick);
    if (online != 0) {
        say("(Currently on IRC) For extra info /whois " + name);
        say("Last seen address: " + call.ctx.users[online].ShownHost);
    } else {
        say("Last seen address: " + record.LastAddress.str());
    }
    // Shown only when memos forward to another record. A record forwarding to itself, as REGISTER
    // sets up, prints nothing, and an index past NickCount is never read.
    if (record.MemoForward != index && record.MemoForward <= store.NickCount)
        say("Memos forward to:  " + store.NickTable[record.MemoForward].Nick.str());
    say("Last seen time:    " + FormatDateTime(record.LastSeen));
    say("Time registered:   " + FormatDateTime(record.Registered));
    say("Time now:          " + FormatDateTime(call.ctx.Now()));
    if (!record.Url.empty()) say("URL:               " + record.Url.str());
    if (record.KillEnforce) say("This user has enabled \002nick kill enforce\002.");
    if (IsStaffLevel(record.StaffLevel))
        say("This user is a \002" + std::string(StaffLevelName(record.StaffLevel)) + "\002.");
    if (record.NoExpire == kNoExpire) say("This nick will not expire.");
    if (record.Password.empty()) say("This nick may not be used.");
    if (record.IgnoreMemos) say("This user does not receive memos.");
    say("*** \002End of Info\002 ***");
}

// Does not consult the nick table. It reports the online user's user@ShownHost and IdentState as a
// number, or unknown@unknown with -1 when nobody online has the nick.
void NickServAcc(const ServiceCall& call) {
    const std::string nick(call.request.arg[1]);
    const std::size_t online = call.ctx.users.FindOnline(nick);
    if (online == 0) {
        call.Reply("ACC " + nick + " unknown@unknown -1");
        return;
    }
    const OnlineUser& user = call.ctx.users[online];
    call.Reply("ACC " + nick + " " + user.User + "@" + user.ShownHost + " " +
                                   std::to_string(static_cast<int>(user.IdentState)));
}

// Open to anyone, and it only reads the nick store.
void NickServStats(const ServiceCall& call) {
    const NickStore& store = *call.ctx.nicks;
    unsigned killEnforced = 0;
    unsigned masks = 0;
    // Records run from 1 to NickCount; masks adds up each record's stored AccessCount.
    for (std::size_t i = 1; i <= store.NickCount; ++i) {
        if (store.NickTable[i].KillEnforce) ++killEnforced;
        masks += store.NickTable[i].AccessCount;
    }
    call.Reply(std::to_string(store.NickCount) + " nicks registered");
    call.Reply(std::to_string(killEnforced) + " nicks with KILL enforce");
    call.Reply(std::to_string(masks) + " access masks total");
    call.Reply("End of STATS.");
}

}  // namespace kestrune
