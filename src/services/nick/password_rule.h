#pragma once
// What a new NickServ password must be.
#include <string_view>

#include "services/service_call.h"

namespace kestrune {

// Passwords are stored in 20 characters and compared exactly: a longer one
// would be cut on storing and never match again, locking the owner out.
// Answers the caller and returns true when password is too long.
bool RefuseOverlongPassword(const ServiceCall& call,
                            std::string_view password);

}  // namespace kestrune
