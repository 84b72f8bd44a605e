#include "state/replies.h"

#include <string>

#include "state/service_context.h"

namespace kestrune {

void SendNotice(ServiceContext& engine, std::string_view from, std::string_view to, std::string_view text) {
    std::string line;
    line.reserve(from.size() + to.size() + text.size() + 12);
    line += ':';
    line += from;
    line += " NOTICE ";
    line += to;
    line += " :";
    line += text.empty() ? std::string_view(" ") : text;
    engine.SendLine(line);
}

void IntroduceClient(ServiceContext& engine, std::string_view nick, std::string_view userName,
                     std::string_view realName) {
    std::string line = "NICK ";
    line += nick;
    line += " 1 1 ";
    line += userName;
    line += ' ';
    line += engine.names.serverName;
    line += ' ';
    line += engine.names.serverName;
    line += " :";
    line += realName;
    engine.SendLine(line);
}

}  // namespace kestrune
