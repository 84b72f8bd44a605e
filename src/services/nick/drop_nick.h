#pragma once
// Dropping a registered nick while users are online.
#include <cstdint>

namespace kestrune {

class ServiceContext;
class ServerLink;

// DeleteNick plus what the store cannot see: the online users' references.
// DeleteNick moves the last record into the freed slot and may delete (and so
// renumber) channels the nick founded, so every online IdentifiedNick and
// IdentifiedChannel is brought along: a reference to the dropped nick or a
// deleted channel becomes 0, one to a moved record follows it. Without this a
// user identified to the last nick would suddenly own the nick moved into its
// place. An enforcer holding the nick leaves first, as nothing would send it
// away later. Every drop (DROP, BANISH, expiry) goes through here.
void DropNick(ServiceContext& ctx, ServerLink& link, std::uint16_t index);

}  // namespace kestrune
