#pragma once
// The MemoServ commands. Every command but HELP runs for a caller identified
// to a registered nick (the call's callerNick) and acts on that nick's memos.
#include <cstdint>
#include <string_view>

#include "services/service_call.h"

namespace kestrune {

// The sender and text of memo position k of nick index; empty when the
// position does not point into the pool.
std::string_view MemoSenderAt(const NickStore& store, std::uint16_t index, std::size_t k);
std::string_view MemoTextAt(const NickStore& store, std::uint16_t index, std::size_t k);

void MemoList(const ServiceCall& call);
void MemoRead(const ServiceCall& call);
void MemoDelete(const ServiceCall& call);
void MemoPurge(const ServiceCall& call);
void MemoSend(const ServiceCall& call);
void MemoRecall(const ServiceCall& call);
void MemoForwardTo(const ServiceCall& call);
void MemoIgnoreAll(const ServiceCall& call);
void MemoHelp(const ServiceCall& call);

}  // namespace kestrune
