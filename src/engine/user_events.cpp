// Network users coming, changing nick and going.
#include <string>

#include "engine/connect_checks.h"
#include "engine/engine.h"
#include "engine/handlers.h"
#include "engine/nick_ownership.h"
#include "engine/service_nicks.h"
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

// Rest 6 of the USER form, without a services stamp "0" and without its ':'.
std::string_view RealNameText(const LineWords& words) {
    std::string_view text = words.rest[6];
    if (words.word[6] == "0" || words.word[6] == ":0") SplitWordView(text);
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    return text;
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

// ":<nick> USER <user> <host> <server> :<real name>", or the NICK form the
// dispatcher has rewritten into it.
void OnNewUser(Engine& engine, const LineWords& words) {
    const std::string_view nick = words.Source();
    std::string_view userName = words.word[3];
    const std::string_view host = words.word[4];
    // An introduction without a nick, user name or host describes nobody.
    if (nick.empty() || userName.empty() || host.empty()) return;
    DropStaleHolder(engine, nick);
    if (userName.front() == '~') userName.remove_prefix(1);
    if (!IsValidUserName(userName)) return KillInvalidUserName(engine, nick);

    const std::size_t e = engine.users.Add(nick, userName, host, RealNameText(words));
    ApplyServiceLists(engine, e);
    if (engine.users[e].ServicesAccess == kAccessAutoKilled) {
        engine.link.KillUser(engine.names.serverName, nick, "User banned from network");
        return;
    }
    SendAutoGreet(engine, nick);
    ClaimNickOnConnect(engine, e, nick, userName, host);
    CheckClones(engine, e, nick);
}

void OnBackFromAway(Engine& engine, const LineWords& words) {
    RemindUnreadMemos(engine, words.Source());
}

void OnQuit(Engine& engine, const LineWords& words) {
    const std::string_view nick = words.Source();
    EndEnforcement(engine, nick);
    engine.users.Remove(engine.users.FindOnline(nick));
}

void OnNickChange(Engine& engine, const LineWords& words) {
    const std::string_view oldNick = words.Source();
    std::string_view newNick = words.word[3];
    if (!newNick.empty() && newNick.front() == ':') newNick.remove_prefix(1);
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
    ClaimNickOnChange(engine, e, newNick);
}

void OnKill(Engine& engine, const LineWords& words) {
    const std::string_view victim = words.word[3];
    EndEnforcement(engine, victim);
    if (IsServiceNick(engine, victim)) return OnServiceKilled(engine, words);
    engine.users.Remove(engine.users.FindOnline(victim));
}

}  // namespace kestrune
