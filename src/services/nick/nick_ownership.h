#pragma once
// What the nickname service does when a user takes a nick: recognise the
// owner by address, or warn whoever else took a registered nick and start
// its enforcement.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrune {

class ServiceContext;
class ServerLink;

// Whether the user of entry e owns nick record r by address: its last
// address, or one of its access masks (which also makes it Recognised). When
// nothing matches, it becomes NotRecognised unless the user has identified.
bool Recognise(ServiceContext& ctx, std::uint16_t r, std::size_t e);
// A new user e introduced as nick with the user name and host words of the
// introduction (one '~' already removed from the user name).
void ClaimNickOnConnect(ServiceContext& ctx, ServerLink& link, std::size_t e, std::string_view nick,
                        std::string_view userName, std::string_view host);
// User e has just changed its nick to newNick.
void ClaimNickOnChange(ServiceContext& ctx, ServerLink& link, std::size_t e, std::string_view newNick);
// Stops the enforcement of the registered nick nick, if it is one.
void EndEnforcement(ServiceContext& ctx, std::string_view nick);
// Back from away: a recognised or identified user hears of unread memos.
void RemindUnreadMemos(ServiceContext& ctx, ServerLink& link, std::string_view nick);

}  // namespace kestrune
