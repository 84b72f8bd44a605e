// Staff authorization. Not built yet: nobody gets staff rights.
#include "services/oper/staff.h"

#include "link/engine.h"

namespace kestrune {

int AuthorizeStaff(Engine&, std::size_t, std::uint16_t) { return 0; }
int AuthorizeStaff(Engine&, std::size_t) { return 0; }
void GuardAdminMode(Engine&, std::size_t) {}

}  // namespace kestrune
