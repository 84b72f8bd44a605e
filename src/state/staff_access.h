#pragma once
// The one scale of what a connection may do with the services: the values
// below the staff levels (autokilled, ignored, normal) and the three services
// staff levels held in NickRecord.StaffLevel and put in force per connection.
#include <cstdint>
#include <string_view>

namespace kestrune {

inline constexpr std::int8_t kAccessAutoKilled = -2;  // matched an AutoKill at connect
inline constexpr std::int8_t kAccessIgnored = -1;     // matched a services ignore
inline constexpr std::int8_t kAccessNormal = 0;

inline constexpr std::int8_t kServicesOperator = 1;
inline constexpr std::int8_t kServicesAdministrator = 2;
inline constexpr std::int8_t kServicesRoot = 3;

inline bool IsStaffLevel(int level) { return level >= kServicesOperator && level <= kServicesRoot; }

// "Services Operator", "Services Administrator", "Services Root Administrator".
std::string_view StaffLevelName(int level);

}  // namespace kestrune
