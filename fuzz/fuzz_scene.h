#pragma once
// The network every fuzz target starts from, so that inputs reach the deep
// paths without first having to register anything: registered nicks (staff,
// kill enforcement, a banished nick, forwarding, memos), a registered channel
// with access lists, and the service lists.
#include "support/harness.h"

namespace kestrune {

// Passwords are "secret" + the nick's number: Alice secret1, Bob secret2,
// Carol secret3. Dave is banished. #chan is Alice's, password chanpass.
void BuildScene(testing::Harness& h);

}  // namespace kestrune
