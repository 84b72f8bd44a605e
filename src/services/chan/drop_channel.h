#pragma once
// Deleting a registered channel while users are online.
#include <cstdint>

namespace kestrune {

class ServiceContext;

// DeleteChannel plus what the table cannot see: the channel each online user
// identified to. DeleteChannel moves the last channel into the freed slot, so
// a user identified to the deleted channel drops to none and one identified
// to the last channel follows it; otherwise the first would keep founder
// access to whatever channel comes to sit in the slot. Every channel delete
// outside the nick-drop cascade (DROP, expiry) goes through here.
void DropChannel(ServiceContext& ctx, std::uint16_t index);

}  // namespace kestrune
