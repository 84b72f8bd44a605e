/*
 * Names the three staff levels for display; any other level, normal or below, gives an empty view.
 */
#include "state/staff_access.h"

namespace kestrune {

std::string_view StaffLevelName(int level) {
    switch (level) {
    case kServicesOperator: return "Services Operator";
    case kServicesAdministrator: return "Services Administrator";
    case kServicesRoot: return "Services Root Administrator";
    default: return "";
    }
}

}  // namespace kestrune
