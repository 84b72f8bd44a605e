/*
 * Sends staff events to the network's operators, as a message or as a notice, both from the
 * OperServ client name held in the context.
 */
#include "services/staff_notices.h"

#include "link/server_link.h"
#include "state/service_context.h"

namespace kestrune {

void SendGlobops(const ServiceContext& ctx, ServerLink& link, std::string_view text) {
    link.OperatorMessage(ctx.names.operServ, text);
}

void SendGnotice(const ServiceContext& ctx, ServerLink& link, std::string_view text) {
    link.OperatorNotice(ctx.names.operServ, text);
}

}  // namespace kestrune
