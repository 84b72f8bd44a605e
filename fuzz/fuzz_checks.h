#pragma once
// The invariants every fuzz target checks after each input. A broken one is
// reported on stderr and aborts, so that libFuzzer keeps the input that broke
// it.
#include <string_view>

namespace kestrune {

class Engine;
struct NickStore;
struct ChannelTable;

// Aborts with what (and the number of the record or entry concerned, when
// given) unless ok. Texts are built only on failure: the checks run after
// every line.
void Require(bool ok, std::string_view what, long where = -1);

// Counts within capacity; every pool slot named at most once and only inside
// the pool; unread counts and flags agree; forwarding names a nick;
// EnforceCounter in one of its states; channel lists name nicks that exist.
void CheckTables(const NickStore& nicks, const ChannelTable& channels);
// At most one entry per nick under FoldCase; FindOnline and the host counts
// agree with a scan of the table.
void CheckOnlineUsers(const Engine& engine);
// The service lists within their room.
void CheckServiceLists(const Engine& engine);
// All of the above.
void CheckEngine(const Engine& engine);

// A load of what a save writes gives back the same images, with no repair.
void CheckImagesSurviveALoad(const NickStore& nicks, const ChannelTable& channels);
// services.conf written from the engine reads back and is written again
// byte for byte. Leaves the engine holding what it read back.
void CheckServiceListsRewrite(Engine& engine);

}  // namespace kestrune
