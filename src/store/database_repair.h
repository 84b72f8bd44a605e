#pragma once
// What a loaded nicks.lst or chans.lst may hold that the program cannot use:
// counts beyond their tables, memo positions outside the pool, nick indexes
// past the registered nicks. Each repair is described by one log text.
#include <string>
#include <vector>

namespace kestrune {

struct ChannelTable;
struct NickStore;

// The repairs every load makes (forwarding 0 to self, unread counts and flags,
// memo counts above 64), then the bounds, then memo positions sharing a pool
// slot. Returns the texts of the bound and sharing repairs.
std::vector<std::string> RepairNickStore(NickStore& store);
// Bounds of the channel table against the nick store already repaired.
std::vector<std::string> RepairChannelTable(ChannelTable& table, const NickStore& nicks);

}  // namespace kestrune
