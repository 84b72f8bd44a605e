/*
 * Sends staff events to the network's operators as lines from the OperServ client. Both public
 * functions pass a command word to one shared helper, which builds ":<OperServ nick> <command>
 * :<text>" and hands it to SendLine.
 */
#include "services/oper/staff_notices.h"

#include <string>

#include "state/service_context.h"

namespace kestrune {

namespace {

void SendFromOperServ(ServiceContext& engine, std::string_view command, std::string_view text) {
    std::string line = ":";
    line += engine.names.operServ;
    line += ' ';
    line += command;
    line += " :";
    line += text;
    engine.SendLine(line);
}

}  // namespace

void SendGlobops(ServiceContext& engine, std::string_view text) { SendFromOperServ(engine, "GLOBOPS", text); }
void SendGnotice(ServiceContext& engine, std::string_view text) { SendFromOperServ(engine, "GNOTICE", text); }

}  // namespace kestrune
