#include "services/oper/timed_autokills.h"

namespace kestrune {

// Not built yet: it comes with the autokill commands that set the minutes.
// Until then every autokill stays until it is removed.
void CountDownTimedAutoKills(ServiceContext&) {}

}  // namespace kestrune
