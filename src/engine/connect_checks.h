#pragma once
// The checks a new user meets: the service lists (clone limits, autokills,
// services ignores) and the clone count.
#include <cstddef>
#include <string_view>

namespace kestrune {

class Engine;

// Sets the entry's limits and its ServicesAccess (-2 autokilled, -1
// ignored, 0 otherwise); an autokill match sends the AKILL.
void ApplyServiceLists(Engine& engine, std::size_t e);
// The kill of an autokilled user.
void SendBannedKill(Engine& engine, std::string_view nick);
// Warns of, or kills, a connection that reaches its host's clone limits.
// A killed user leaves the table.
void CheckClones(Engine& engine, std::size_t e, std::string_view nick);

}  // namespace kestrune
