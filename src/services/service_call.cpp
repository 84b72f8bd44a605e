/*
 * Builds the call that each service's entry point uses and sends its answers. Every answer goes
 * through Reply as a notice from the addressed service to the sender's nick, including the
 * two-line syntax error and the unknown-command hint.
 */
#include "services/service_call.h"

namespace kestrune {

ServiceCall MakeServiceCall(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request,
                            std::string_view service) {
    return ServiceCall{ctx, link, request, service, FindNick(*ctx.nicks, request.sender)};
}

void ServiceCall::Reply(std::string_view text) const {
    link.Reply(service, request.sender, text);
}

void ServiceCall::InvalidSyntax(std::string_view usage) const {
    Reply("Invalid syntax.");
    Reply(usage);
}

void ServiceCall::UnknownCommand() const {
    std::string text = "Unknown command \"";
    text += request.command;
    text += "\".  Try /msg ";
    text += service;
    text += " help";
    Reply(text);
}

}  // namespace kestrune
