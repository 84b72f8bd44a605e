#pragma once
// What NickServ commands know about the user who sent them.
#include <cstdint>
#include <string_view>

#include "link/engine.h"
#include "services/service_request.h"

namespace kestrune {

// The caller's online entry; NickServCommand only runs commands for callers
// that have one.
inline OnlineUser& Caller(Engine& engine, const ServiceRequest& request) {
    return engine.users[request.user];
}

// The record of the caller's current nick, 0 when it is not registered.
inline std::uint16_t CallerNickRecord(const Engine& engine, const ServiceRequest& request) {
    return FindNick(*engine.nicks, request.sender);
}

inline NickRecord& Record(Engine& engine, std::uint16_t index) {
    return engine.nicks->NickTable[index];
}

}  // namespace kestrune
