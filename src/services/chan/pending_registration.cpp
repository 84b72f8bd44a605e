// Not built yet: these ChanServ commands answer nothing. Each moves to its own
// family file as it is built, and this file goes.
#include "services/chan/chan_commands.h"

namespace kestrune {

void ChanServRegister(const ServiceCall&) {}
void ChanServIdentify(const ServiceCall&) {}
void ChanServDrop(const ServiceCall&) {}
void ChanServInfo(const ServiceCall&) {}
void ChanServAop(const ServiceCall&) {}
void ChanServSop(const ServiceCall&) {}
void ChanServAvoice(const ServiceCall&) {}
void ChanServCofounder(const ServiceCall&) {}
void ChanServAkick(const ServiceCall&) {}
void ChanServBanish(const ServiceCall&) {}

}  // namespace kestrune
