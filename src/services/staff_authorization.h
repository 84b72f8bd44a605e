#pragma once
// Services staff: putting a nick's staff level in force for a connection, and
// the guard on user mode +a.
#include <cstddef>
#include <cstdint>

namespace kestrune {

class ServiceContext;
class ServerLink;

// Puts the StaffLevel of nick record `record` in force for the online user at
// index `user` (1-based) and returns the level granted (0 when none). Run by
// IDENTIFY with the record identified to.
int AuthorizeStaff(ServiceContext& ctx, ServerLink& link, std::size_t user, std::uint16_t record);

// The same with the record of the user's current nick (0 when unregistered).
// Run by user mode +o, after IsOper has been set.
int AuthorizeStaff(ServiceContext& ctx, ServerLink& link, std::size_t user);

// Run for every "+a" in a user's own mode change: takes the mode back unless
// the nick the user identified to is a Services Administrator or above.
void GuardAdminMode(ServiceContext& ctx, ServerLink& link, std::size_t user);

}  // namespace kestrune
