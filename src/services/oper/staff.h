#pragma once
// Services staff: putting a nick's staff level in force for a connection.
#include <cstddef>

namespace kestrune {

class Engine;

// Run by IDENTIFY and by user mode +o for the online user at index user.
void AuthorizeStaff(Engine& engine, std::size_t user);

}  // namespace kestrune
