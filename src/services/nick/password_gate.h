#pragma once
// The password gate in front of the commands that change a nick (DROP,
// ACCESS, SET, and MemoServ's).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/service_call.h"

namespace kestrune {

// True when online user `user` has proven by password (REGISTER, IDENTIFY or
// OVERRIDE, since its last nick change) that it owns nick record `record`.
// Identifying to one nick does not open the gate of another: the user
// holding someone else's nick cannot drop it or change its password after
// identifying to a nick of its own.
bool HasIdentifiedTo(const ServiceContext& ctx, std::size_t user, std::uint16_t record);

// Sends firstLine and "Retry after typing /msg <NickServ nick> identify
// <password>" and returns false unless the caller passes the gate for record.
bool PassPasswordGate(const ServiceCall& call, std::uint16_t record,
                      std::string_view firstLine);

}  // namespace kestrune
