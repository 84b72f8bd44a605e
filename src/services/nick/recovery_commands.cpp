// NickServ GHOST, RECOVER and RELEASE: the owner frees a nick held by a dead
// connection, by someone else, or by an enforcer.
#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/enforcement.h"
#include "services/nick/nick_commands.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The checks GHOST, RECOVER and RELEASE share: the nick word 1 names must be
// registered with the password of word 2 and not be the caller's own. Returns
// its record, or nullptr after the refusal.
NickRecord* ProvenOwnership(const ServiceCall& call) {
    const std::string& command = call.request.command;
    const std::string_view nick = call.request.arg[1];
    const std::string_view password = call.request.arg[2];
    if (password.empty()) {
        call.InvalidSyntax("Usage: " + UpperAscii(command) + " <nick> <password>");
        return nullptr;
    }
    const std::uint16_t index = FindNick(*call.ctx.nicks, nick);
    if (index == 0) {
        call.Reply("No such nickname as " + std::string(nick));
        return nullptr;
    }
    NickRecord& record = Record(call.ctx, index);
    if (record.Password.view() != password) {
        call.Reply("Incorrect password for \002" + std::string(nick) + "\002");
        call.Reply("/msg " + std::string(call.service) + " " + command + " <nick> <password>");
        return nullptr;
    }
    if (FoldCase(nick) == FoldCase(call.request.sender)) {
        call.Reply("Oh sure, just kill yourself... /quit works lovely, ya know.");
        return nullptr;
    }
    return &record;
}

// The online holder of the nick, or 0 after telling the caller nobody holds it.
std::size_t OnlineHolder(const ServiceCall& call) {
    const std::size_t holder = call.ctx.users.FindOnline(call.request.arg[1]);
    if (holder == 0) call.Reply("That user is not online now.");
    return holder;
}

// Kills whoever holds the nick, in the caller's name; its enforcement ends.
void KillHolder(const ServiceCall& call) {
    const std::string ns(call.service);
    const std::string& server = call.ctx.names.serverName;
    call.link.KillUser(ns, call.request.arg[1],
             server + "[127.0.0.1]!" + server + "!" + ns + " (" + call.request.command +
                 " command used by " + std::string(call.request.sender) + ")");
}

}  // namespace

void NickServGhost(const ServiceCall& call) {
    NickRecord* record = ProvenOwnership(call);
    if (record == nullptr) return;
    const std::size_t holder = OnlineHolder(call);
    if (holder == 0) return;
    KillHolder(call);
    call.Reply("Your ghost has been killed.");
}

void NickServRecover(const ServiceCall& call) {
    NickRecord* record = ProvenOwnership(call);
    if (record == nullptr) return;
    const std::size_t holder = OnlineHolder(call);
    if (holder == 0) return;
    KillHolder(call);
    const std::string nick(call.request.arg[1]);
    IntroduceEnforcer(call.link, nick, "Nickname enforcement");
    call.Reply("The user using your nick has been killed.");
    call.Reply("Type /msg " + std::string(call.service) + " RELEASE " + nick + " " +
               std::string(call.request.arg[2]) + " to get it back.");
}

// The holder RELEASE frees is normally an enforcer, which is not online as far
// as the user table knows.
void NickServRelease(const ServiceCall& call) {
    NickRecord* record = ProvenOwnership(call);
    if (record == nullptr) return;
    KillHolder(call);
    call.Reply(std::string(call.request.arg[1]) + " has been released from custody.");
}

}  // namespace kestrune
