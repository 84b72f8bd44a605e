/*
 * Builds lines from the nickname and memo service names and sends them through engine.SendLine.
 * The two claim functions both take the registered mode off the nick they are given; the memo
 * notice tells a user how many memos wait and how to read them.
 */
#include "link/nick_ownership.h"

#include <string>

#include "link/engine.h"

namespace kestrune {
namespace {

// Builds ":<nickServ> SVSMODE <nick> +r" or " -r"; for nick Ann and registered false it sends
// ":<nickServ> SVSMODE Ann -r".
void SendRegisteredMode(Engine& engine, std::string_view nick, bool registered) {
    std::string line = ":";
    line += engine.names.nickServ;
    line += " SVSMODE ";
    line += nick;
    line += registered ? " +r" : " -r";
    engine.SendLine(line);
}

}  // namespace

void ClaimNickOnConnect(Engine& engine, std::size_t, std::string_view nick, std::string_view,
                        std::string_view) {
    SendRegisteredMode(engine, nick, false);
}

void ClaimNickOnChange(Engine& engine, std::size_t, std::string_view newNick) {
    SendRegisteredMode(engine, newNick, false);
}

void EndEnforcement(Engine&, std::string_view) {}

// For Ann with 3 unread this sends ":<memoServ> NOTICE Ann :You have 3 new memo(s). To get, type
// ..." with both service names filled in.
void SendNewMemoNotice(Engine& engine, std::string_view nick, unsigned unreadCount) {
    std::string line = ":";
    line += engine.names.memoServ;
    line += " NOTICE ";
    line += nick;
    line += " :You have ";
    line += std::to_string(unreadCount);
    line += " new memo(s). To get, type \"/msg ";
    line += engine.names.nickServ;
    line += " IDENTIFY <password>\" and then \"/msg ";
    line += engine.names.memoServ;
    line += " list\"";
    engine.SendLine(line);
}

void RemindUnreadMemos(Engine&, std::string_view) {}

}  // namespace kestrune
