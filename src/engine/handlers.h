#pragma once
// The handlers the dispatcher hands an event to, one per event family. Each
// lives with its subsystem.
#include "link/link_events.h"

namespace kestrune {

class Engine;

// Network users.
void OnNewUser(Engine& engine, const UserIntroduced& event);
void OnBackFromAway(Engine& engine, const BackFromAway& event);
void OnQuit(Engine& engine, const UserQuit& event);
void OnNickChange(Engine& engine, const NickChanged& event);
// Every KILL: ends the victim's enforcement, then a killed service client
// goes to OnServiceKilled and a killed user leaves the table.
void OnKill(Engine& engine, const UserKilled& event);

// Private messages to the services.
void OnPrivmsg(Engine& engine, const PrivateMessage& event);

// Server queries addressed to the services server, and replies acted on.
void OnServerQuery(Engine& engine, const ServerQuery& event);
void OnBanListEntry(Engine& engine, const BanListEntry& event);
void OnWhoReply(Engine& engine, const WhoReply& event);

// The link itself.
// uplinkName: the server name of the uplink's SERVER line.
void OnUplinkServer(Engine& engine, std::string_view uplinkName);
void OnSquit(Engine& engine, const ServerQuit& event);
void OnServerIntroduced(Engine& engine, const ServerIntroduced& event);
void OnRehash(Engine& engine);
// A KILL of one of the four service clients (OnKill has done the victim's
// bookkeeping): the killer is answered and the client put back.
void OnServiceKilled(Engine& engine, const UserKilled& event);
void ShowLinkHint(Engine& engine);

}  // namespace kestrune
