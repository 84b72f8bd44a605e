// Network users coming, changing nick and going.
#include <string>

#include "engine/engine.h"
#include "engine/handlers.h"
#include "engine/service_nicks.h"
#include "services/nick/nick_ownership.h"
#include "services/oper/connect_checks.h"
#include "store/text.h"

namespace kestrune {
namespace {

bool IsValidUserName(std::string_view userName) {
    return userName.find_first_of("!@*?") == std::string_view::npos;
}

void KillInvalidUserName(Engine& engine, std::string_view nick) {
    const std::string& server = engine.names.serverName;
    engine.link.KillUser(server, nick,
                         server + " (Invalid username. Please pick one without *, ?, !, @, or ~.  Thanks!)");
}

void SendAutoGreet(Engine& engine, std::string_view nick) {
    if (!engine.console.Checked(ConsoleCheck::AutoGreetEnable)) return;
    engine.link.Notice(engine.names.nickServ, nick, engine.console.Field(ConsoleField::AutoGreetEdit));
}

// A server never gives one nick to two users, so an entry still holding a nick
// being introduced or taken belongs to a user whose leaving we missed (a
// netsplit, a lost QUIT). It goes as a leaving user would, its enforcement and
// identification with it: left in place, lookups by nick would keep finding
// it, and whoever takes the nick next would inherit what it had proven.
void DropStaleHolder(Engine& engine, std::string_view nick) {
    const std::size_t stale = engine.users.FindOnline(nick);
    if (stale == 0) return;
    EndEnforcement(engine, nick);
    engine.users.Remove(stale);
}

}  // namespace

void OnNewUser(Engine& engine, const UserIntroduced& event) {
    const std::string_view nick = event.nick;
    std::string_view userName = event.userName;
    const std::string_view host = event.host;
    // An introduction without a nick, user name or host describes nobody.
    if (nick.empty() || userName.empty() || host.empty()) return;
    DropStaleHolder(engine, nick);
    if (userName.front() == '~') userName.remove_prefix(1);
    if (!IsValidUserName(userName)) return KillInvalidUserName(engine, nick);

    const std::size_t e = engine.users.Add(nick, userName, host, event.realName);
    ApplyServiceLists(engine, engine.link, e);
    if (engine.users[e].ServicesAccess == kAccessAutoKilled) {
        engine.link.KillUser(engine.names.serverName, nick, "User banned from network");
        return;
    }
    SendAutoGreet(engine, nick);
    ClaimNickOnConnect(engine, engine.link, e, nick, userName, host);
    CheckClones(engine, engine.link, e, nick);
}

void OnBackFromAway(Engine& engine, const BackFromAway& event) {
    RemindUnreadMemos(engine, engine.link, event.nick);
}

void OnQuit(Engine& engine, const UserQuit& event) {
    const std::string_view nick = event.nick;
    EndEnforcement(engine, nick);
    engine.users.Remove(engine.users.FindOnline(nick));
}

void OnNickChange(Engine& engine, const NickChanged& event) {
    const std::string_view oldNick = event.oldNick;
    const std::string_view newNick = event.newNick;
    std::size_t e = engine.users.FindOnline(oldNick);
    if (e == 0) {
        std::string text = "False nick change from ";
        text += oldNick;
        text += " to ";
        text += newNick;
        text += "!";
        engine.LogLine(text);
        return;
    }
    // A change to no nick at all leaves the user as it was.
    if (newNick.empty()) return;
    if (engine.users.FindOnline(newNick) != e) {
        DropStaleHolder(engine, newNick);
        e = engine.users.FindOnline(oldNick);  // the removal may have moved it
    }
    engine.users.SetNick(e, newNick);
    engine.users[e].IdentState = IdentState::Unknown;
    EndEnforcement(engine, oldNick);
    ClaimNickOnChange(engine, engine.link, e, newNick);
}

void OnKill(Engine& engine, const UserKilled& event) {
    const std::string_view victim = event.victim;
    EndEnforcement(engine, victim);
    if (IsServiceNick(engine, victim)) return OnServiceKilled(engine, event);
    engine.users.Remove(engine.users.FindOnline(victim));
}

}  // namespace kestrune
