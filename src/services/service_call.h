#pragma once
// One command a user sent to a service, as every service handles it: the
// state to act on, the request, which service answers, and the caller.
#include <cstdint>
#include <string>
#include <string_view>

#include "link/server_link.h"
#include "services/service_request.h"
#include "state/service_context.h"

namespace kestrune {

struct ServiceCall {
    ServiceContext& ctx;
    // Where every line the service sends goes.
    ServerLink& link;
    const ServiceRequest& request;
    // The nick of the service client that was addressed and answers.
    std::string_view service;
    // The record of the caller's current nick, 0 when it is not registered.
    std::uint16_t callerNick = 0;

    // The caller's online entry; the dispatch serves only callers that have one.
    OnlineUser& Caller() const { return ctx.users[request.user]; }
    // "<caller nick>!<user>@<host>" with the real host, as staff actions are
    // announced and logged.
    std::string CallerMask() const { return std::string(request.sender) + "!" + Caller().Address(); }
    NickStore& store() const { return *ctx.nicks; }
    NickRecord& CallerRecord() const { return ctx.nicks->NickTable[callerNick]; }

    // A notice from the service to the caller.
    void Reply(std::string_view text) const;
    // "Invalid syntax." then the usage line.
    void InvalidSyntax(std::string_view usage) const;
    // "Unknown command "<command word>".  Try /msg <service nick> help"
    void UnknownCommand() const;
};

// Every service's entry point builds its call this way.
ServiceCall MakeServiceCall(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request,
                            std::string_view service);

}  // namespace kestrune
