#pragma once
// What a MemoServ command works with: the request, the caller's record (the
// record of the caller's current nick, registered and identified by the time
// a command runs) and the way to answer.
#include <cstdint>
#include <string_view>

#include "link/engine.h"
#include "services/service_request.h"

namespace kestrune {

struct MemoCall {
    Engine& engine;
    const ServiceRequest& request;
    std::uint16_t caller;

    NickStore& store() const { return *engine.nicks; }
    NickRecord& record() const { return engine.nicks->NickTable[caller]; }
    // ":<MemoServ nick> NOTICE <caller nick> :<text>"
    void Reply(std::string_view text) const;
    void InvalidSyntax(std::string_view usage) const;
};

// The sender and text of memo position k of nick index; empty when the
// position does not point into the pool.
std::string_view MemoSenderAt(const NickStore& store, std::uint16_t index, std::size_t k);
std::string_view MemoTextAt(const NickStore& store, std::uint16_t index, std::size_t k);

void MemoList(const MemoCall& call);
void MemoRead(const MemoCall& call);
void MemoDelete(const MemoCall& call);
void MemoPurge(const MemoCall& call);
void MemoSend(const MemoCall& call);
void MemoRecall(const MemoCall& call);
void MemoForwardTo(const MemoCall& call);
void MemoIgnoreAll(const MemoCall& call);
void MemoHelp(Engine& engine, const ServiceRequest& request);

}  // namespace kestrune
