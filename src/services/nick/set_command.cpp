// NickServ SET KILL, URL and PASSWD: the owner's settings.
#include <string>

#include "link/engine.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/nick/password_gate.h"
#include "services/nick/password_rule.h"
#include "store/text.h"

namespace kestrune {

namespace {

void SetKill(Engine& engine, const ServiceRequest& request, NickRecord& record) {
    const std::string flag = FoldCase(request.arg[2]);
    if (flag == "on") {
        NickReply(engine, request, "Your nick kill enforce switch is now \002ON\002");
        record.KillEnforce = 1;
    } else if (flag == "off") {
        NickReply(engine, request, "Your nick kill enforce switch is now \002OFF\002");
        record.KillEnforce = 0;
    } else {
        NickReply(engine, request, "Valid options are ON and OFF.");
    }
}

void SetUrl(Engine& engine, const ServiceRequest& request, NickRecord& record) {
    record.Url = request.argRest[2];
    NickReply(engine, request, "Your URL is now set to " + std::string(request.argRest[2]));
}

void SetPassword(Engine& engine, const ServiceRequest& request, NickRecord& record) {
    const std::string_view password = request.arg[2];
    if (RefuseOverlongPassword(engine, request, password)) return;
    record.Password = password;
    NickReply(engine, request,
              "Your NickServ password has been changed to \002" + std::string(password) + "\002.");
    NickReply(engine, request, "Please remember your password.");
    NickReply(engine, request,
              "Also, passwords are CAsE SENSitiVE ('muffin' won't work if your password is "
              "'MufFin')");
}

}  // namespace

void NickServSet(Engine& engine, const ServiceRequest& request) {
    const std::uint16_t index = CallerNickRecord(engine, request);
    if (index == 0) {
        NickReply(engine, request, "Your nick isn't registered.");
        return;
    }
    if (!PassPasswordGate(engine, request, index, "Password authentication needed for that command:"))
        return;
    if (request.arg[2].empty()) {
        NickReply(engine, request, "Invalid syntax.");
        NickReply(engine, request, "Usage: SET <option> <flag or text>");
        return;
    }
    NickRecord& record = Record(engine, index);
    const std::string option = FoldCase(request.arg[1]);
    if (option == "kill") {
        SetKill(engine, request, record);
    } else if (option == "url") {
        SetUrl(engine, request, record);
    } else if (option == "passwd") {
        SetPassword(engine, request, record);
    } else {
        NickUnknownCommand(engine, request, "set");
    }
}

}  // namespace kestrune
