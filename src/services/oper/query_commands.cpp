// OperServ STRMATCH, UPTIME and NOEXPIRE: answered to the caller alone.
#include <string>

#include "services/oper/oper_commands.h"
#include "store/text.h"

namespace kestrune {

// Tries the wildcard match the lists use: word 1 the pattern, word 2 the subject.
void OperServStrmatch(const ServiceCall& call) {
    const bool matched = StrMatch(call.request.arg[1], call.request.arg[2]);
    call.Reply(matched ? "strmatch=true" : "strmatch=false");
}

void OperServUptime(const ServiceCall& call) {
    const std::uint32_t minutes = call.ctx.uptimeMinutes;
    call.Reply("These services have been running for approximately " +
               std::to_string(minutes / 1440) + " days, " + std::to_string(minutes % 1440 / 60) +
               " hrs, " + std::to_string(minutes % 60) + " min.");
}

// NOEXPIRE <nick> <on|off>; the flag reaches nicks.lst with the next save.
void OperServNoexpire(const ServiceCall& call) {
    const std::string_view nick = call.request.arg[1];
    const std::string_view setting = call.request.arg[2];
    if (setting != "on" && setting != "off") {
        return call.InvalidSyntax("Usage: noexpire <nick> <on|off>");
    }
    const std::uint16_t index = FindNick(call.store(), nick);
    if (index == 0) return call.Reply("Nick " + std::string(nick) + " is't registered.");
    call.store().NickTable[index].NoExpire = setting == "on" ? kNoExpire : 0;
    call.Reply("Noexpire flag for nick " + std::string(nick) + " is now " + std::string(setting) +
               ".");
}

}  // namespace kestrune
