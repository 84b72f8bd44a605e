#pragma once
// The three services staff levels held in NickRecord.StaffLevel.
#include <cstdint>
#include <string_view>

namespace kestrune {

inline constexpr std::int8_t kServicesOperator = 1;
inline constexpr std::int8_t kServicesAdministrator = 2;
inline constexpr std::int8_t kServicesRoot = 3;

inline bool IsStaffLevel(int level) { return level >= kServicesOperator && level <= kServicesRoot; }

// "Services Operator", "Services Administrator", "Services Root Administrator".
std::string_view StaffLevelName(int level);

}  // namespace kestrune
