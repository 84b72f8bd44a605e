#pragma once
// What NickServ commands know about the user who sent them.
#include <cstdint>

#include "services/service_call.h"

namespace kestrune {

// The record of the caller's current nick as it is now (REGISTER and DROP
// change it during the call), 0 when it is not registered.
inline std::uint16_t CallerNickRecord(const ServiceCall& call) {
    return FindNick(*call.ctx.nicks, call.request.sender);
}

inline NickRecord& Record(ServiceContext& ctx, std::uint16_t index) {
    return ctx.nicks->NickTable[index];
}

}  // namespace kestrune
