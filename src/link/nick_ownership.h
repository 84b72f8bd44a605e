#pragma once
// What the nickname service does when a user takes a nick: recognise the
// owner by address, or warn whoever else took a registered nick and start
// its enforcement.
#include <cstddef>
#include <string_view>

namespace kestrune {

class Engine;

// A new user e introduced as nick with the user name and host words of the
// introduction (one '~' already removed from the user name).
void ClaimNickOnConnect(Engine& engine, std::size_t e, std::string_view nick,
                        std::string_view userName, std::string_view host);
// User e has just changed its nick to newNick.
void ClaimNickOnChange(Engine& engine, std::size_t e, std::string_view newNick);
// Stops the enforcement of the registered nick nick, if it is one.
void EndEnforcement(Engine& engine, std::string_view nick);
// The MemoServ notice that nick has memos waiting.
void SendNewMemoNotice(Engine& engine, std::string_view nick, unsigned unreadCount);
// Back from away: nick is reminded of its unread memos.
void RemindUnreadMemos(Engine& engine, std::string_view nick);

}  // namespace kestrune
