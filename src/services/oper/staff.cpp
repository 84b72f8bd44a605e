// Staff authorization. Not built yet: nobody gets staff rights.
#include "services/oper/staff.h"

#include "link/engine.h"

namespace kestrune {

void AuthorizeStaff(Engine&, std::size_t) {}

}  // namespace kestrune
