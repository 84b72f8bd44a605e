#pragma once
// The checks a new user meets: the service lists (clone limits, autokills,
// services ignores) and the clone count.
#include <cstddef>
#include <string_view>

namespace kestrune {

class ServiceContext;
class ServerLink;

// Sets the entry's limits and its ServicesAccess (kAccessAutoKilled,
// kAccessIgnored or kAccessNormal); an autokill match sends the AKILL.
void ApplyServiceLists(ServiceContext& ctx, ServerLink& link, std::size_t e);
// Warns of, or kills, a connection that reaches its host's clone limits.
// A killed user leaves the table.
void CheckClones(ServiceContext& ctx, ServerLink& link, std::size_t e, std::string_view nick);

}  // namespace kestrune
