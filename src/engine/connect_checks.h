#pragma once
// The checks a new user meets: the service lists (clone limits, autokills,
// services ignores) and the clone count.
#include <cstddef>
#include <string_view>

namespace kestrune {

class Engine;

// Sets the entry's limits and its ServicesAccess (kAccessAutoKilled,
// kAccessIgnored or kAccessNormal); an autokill match sends the AKILL.
void ApplyServiceLists(Engine& engine, std::size_t e);
// Warns of, or kills, a connection that reaches its host's clone limits.
// A killed user leaves the table.
void CheckClones(Engine& engine, std::size_t e, std::string_view nick);

}  // namespace kestrune
