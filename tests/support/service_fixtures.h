#pragma once
// Short ways to set the scene for service tests: registered nicks straight in
// the store, their owners online and identified.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace kestrune::testing {

// The address RegisterNick records and OwnerOnline connects from:
// "user@<folded nick>.example.org".
std::string OwnerAddress(std::string_view nick);

// A nick registered as REGISTER leaves it (no forwarding, memos accepted),
// last seen from OwnerAddress(nick). Returns its index.
std::uint16_t RegisterNick(Harness& h, std::string_view nick, std::string_view password = "secret1");

// The owner of a registered nick connects from its last address and is
// recognised (IdentState 1). Returns the lines the connect made.
std::vector<std::string> OwnerOnline(Harness& h, std::string_view nick);

// The user online as nick has identified to the registered nick `identifiedTo`
// (its current nick when empty) by password, as IDENTIFY leaves it.
void MarkIdentified(Harness& h, std::string_view nick, std::string_view identifiedTo = {});

// Registers nick, puts its owner online and identifies them.
void IdentifiedOwner(Harness& h, std::string_view nick);

}  // namespace kestrune::testing
