// NickServ GHOST, RECOVER and RELEASE: the owner frees a nick held by a dead
// connection, by someone else, or by an enforcer.
#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/enforcement.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "store/text.h"

namespace kestrune {

void NickServRecovery(Engine& engine, const ServiceRequest& request) {
    const std::string& ns = engine.names.nickServ;
    const std::string& command = request.command;
    const std::string_view nick = request.arg[1];
    const std::string_view password = request.arg[2];
    const bool ghost = command == "ghost";
    const bool recover = command == "recover";

    if (password.empty()) {
        NickReply(engine, request, "Invalid syntax.");
        NickReply(engine, request, "Usage: " + UpperAscii(command) + " <nick> <password>");
        return;
    }
    const std::uint16_t index = FindNick(*engine.nicks, nick);
    if (index == 0) {
        NickReply(engine, request, "No such nickname as " + std::string(nick));
        return;
    }
    NickRecord& record = Record(engine, index);
    if (record.Password.view() != password) {
        NickReply(engine, request, "Incorrect password for \002" + std::string(nick) + "\002");
        NickReply(engine, request, "/msg " + ns + " " + command + " <nick> <password>");
        return;
    }
    if (FoldCase(nick) == FoldCase(request.sender)) {
        NickReply(engine, request, "Oh sure, just kill yourself... /quit works lovely, ya know.");
        return;
    }
    // The holder RELEASE frees is normally an enforcer, which is not online
    // as far as the user table knows.
    const std::size_t holder = engine.users.FindOnline(nick);
    if ((ghost || recover) && holder == 0) {
        NickReply(engine, request, "That user is not online now.");
        return;
    }

    record.EnforceCounter = 0;
    const std::string& server = engine.names.serverName;
    engine.SendLine(":" + ns + " KILL " + std::string(nick) + " :" + server + "[127.0.0.1]!" +
                    server + "!" + ns + " (" + command + " command used by " +
                    std::string(request.sender) + ")");
    if (ghost) NickReply(engine, request, "Your ghost has been killed.");
    if (command == "release")
        NickReply(engine, request, std::string(nick) + " has been released from custody.");
    engine.users.Remove(holder);

    if (recover) {
        IntroduceEnforcer(engine, nick, "Nickname enforcement");
        NickReply(engine, request, "The user using your nick has been killed.");
        NickReply(engine, request, "Type /msg " + ns + " RELEASE " + std::string(nick) + " " +
                                       std::string(password) + " to get it back.");
    }
}

}  // namespace kestrune
