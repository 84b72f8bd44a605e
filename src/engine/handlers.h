#pragma once
// The handlers the dispatcher hands a line to, one per table row family. Each
// lives with its subsystem.
#include "net/line_words.h"

namespace kestrune {

class Engine;

// Network users.
void OnUserMode(Engine& engine, const LineWords& words);
void OnNewUser(Engine& engine, const LineWords& words);
void OnBackFromAway(Engine& engine, const LineWords& words);
void OnQuit(Engine& engine, const LineWords& words);
void OnNickChange(Engine& engine, const LineWords& words);
// Every KILL: ends the victim's enforcement, then a killed service client
// goes to OnServiceKilled and a killed user leaves the table.
void OnKill(Engine& engine, const LineWords& words);

// Channel events on registered channels.
void OnChannelMode(Engine& engine, const LineWords& words);
void OnTopic(Engine& engine, const LineWords& words);
void OnJoin(Engine& engine, const LineWords& words);

// Private messages to the services.
void OnPrivmsg(Engine& engine, const LineWords& words);

// Server queries addressed to the services server, and replies acted on.
void OnMotd(Engine& engine, const LineWords& words);
void OnVersion(Engine& engine, const LineWords& words);
void OnAdmin(Engine& engine, const LineWords& words);
void OnStats(Engine& engine, const LineWords& words);
void OnInfo(Engine& engine, const LineWords& words);
void OnBanListEntry(Engine& engine, const LineWords& words);
void OnWhoReply(Engine& engine, const LineWords& words);

// The link itself.
void OnUplinkServer(Engine& engine, const LineWords& words);
void OnSquit(Engine& engine, const LineWords& words);
void OnServerIntroduced(Engine& engine, const LineWords& words);
void OnRehash(Engine& engine);
// A KILL of one of the four service clients (OnKill has done the victim's
// bookkeeping): the killer is answered and the client put back.
void OnServiceKilled(Engine& engine, const LineWords& words);
void ShowLinkHint(Engine& engine);

}  // namespace kestrune
