#include "services/staff_notices.h"

#include <string>

#include "state/service_context.h"

namespace kestrune {

namespace {

void SendFromOperServ(ServiceContext& ctx, std::string_view command, std::string_view text) {
    std::string line = ":";
    line += ctx.names.operServ;
    line += ' ';
    line += command;
    line += " :";
    line += text;
    ctx.SendLine(line);
}

}  // namespace

void SendGlobops(ServiceContext& ctx, std::string_view text) { SendFromOperServ(ctx, "GLOBOPS", text); }
void SendGnotice(ServiceContext& ctx, std::string_view text) { SendFromOperServ(ctx, "GNOTICE", text); }

}  // namespace kestrune
