#pragma once
// The ChanServ commands, one family per file; ChanServCommand dispatches to
// them.
#include "services/service_call.h"

namespace kestrune {

// Registration and identification.
void ChanServRegister(const ServiceCall& call);
void ChanServIdentify(const ServiceCall& call);
void ChanServDrop(const ServiceCall& call);
void ChanServInfo(const ServiceCall& call);

// The access lists.
void ChanServAop(const ServiceCall& call);
void ChanServSop(const ServiceCall& call);
void ChanServAvoice(const ServiceCall& call);
void ChanServCofounder(const ServiceCall& call);
void ChanServAkick(const ServiceCall& call);

// Commands that act on the live channel.
void ChanServInvite(const ServiceCall& call);
void ChanServOp(const ServiceCall& call);
void ChanServDeop(const ServiceCall& call);
void ChanServMode(const ServiceCall& call);
void ChanServUnmode(const ServiceCall& call);
void ChanServAcc(const ServiceCall& call);
void ChanServMkick(const ServiceCall& call);
void ChanServUnban(const ServiceCall& call);
void ChanServStats(const ServiceCall& call);

// Settings and help.
void ChanServSet(const ServiceCall& call);
void ChanServHelp(const ServiceCall& call);

// Staff commands.
void ChanServGetpass(const ServiceCall& call);
void ChanServBanish(const ServiceCall& call);
void ChanServOverride(const ServiceCall& call);

}  // namespace kestrune
