#pragma once
// The OperServ commands, one file per family. The dispatch (operserv.cpp) has
// checked that the caller is an IRC operator, logged the request and applied
// the level gates before any of them runs.
#include "services/service_call.h"

namespace kestrune {

// query_commands.cpp: answers for the caller alone.
void OperServStrmatch(const ServiceCall& call);
void OperServUptime(const ServiceCall& call);
void OperServNoexpire(const ServiceCall& call);

// oper_help.cpp
void OperServHelp(const ServiceCall& call);

// network_notices.cpp: texts for the whole network.
void OperServGlobal(const ServiceCall& call);
void OperServBroad(const ServiceCall& call);

// user_commands.cpp: users killed and clients added.
void OperServMkill(const ServiceCall& call);
void OperServClone(const ServiceCall& call);

// channel_commands.cpp
void OperServMkick(const ServiceCall& call);
void OperServInvite(const ServiceCall& call);
void OperServMode(const ServiceCall& call);
void OperServUnmode(const ServiceCall& call);

// autokill_commands.cpp
void OperServAutokill(const ServiceCall& call);
void OperServAkill(const ServiceCall& call);
void OperServRakill(const ServiceCall& call);

// ignore_commands.cpp
void OperServIgnore(const ServiceCall& call);
void OperServUnignore(const ServiceCall& call);

// jupe_commands.cpp
void OperServJupe(const ServiceCall& call);

// lifecycle_commands.cpp: the Root Administrators' RAW and the three ways to
// leave the network.
void OperServRaw(const ServiceCall& call);
void OperServShutdown(const ServiceCall& call);
void OperServRestart(const ServiceCall& call);
void OperServDie(const ServiceCall& call);

}  // namespace kestrune
