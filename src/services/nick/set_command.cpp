// NickServ SET KILL, URL and PASSWD: the owner's settings.
#include <string>

#include "state/service_context.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/password_gate.h"
#include "services/nick/password_rule.h"
#include "store/text.h"

namespace kestrune {

namespace {

void SetKill(const ServiceCall& call, NickRecord& record) {
    // FoldCase makes the flag case-blind, so "On" and "OFF" both match; any other word leaves
    // KillEnforce as it was and only lists the valid options.
    const std::string flag = FoldCase(call.request.arg[2]);
    if (flag == "on") {
        call.Reply("Your nick kill enforce switch is now \002ON\002");
        record.KillEnforce = 1;
    } else if (flag == "off") {
        call.Reply("Your nick kill enforce switch is now \002OFF\002");
        record.KillEnforce = 0;
    } else {
        call.Reply("Valid options are ON and OFF.");
    }
}

void SetUrl(const ServiceCall& call, NickRecord& record) {
    // argRest[2] is everything from word 2 on, so a URL with spaces is kept whole, not only its
    // first word.
    record.Url = call.request.argRest[2];
    call.Reply("Your URL is now set to " + std::string(call.request.argRest[2]));
}

void SetPassword(const ServiceCall& call, NickRecord& record) {
    const std::string_view password = call.request.arg[2];
    // An overlong password is refused before anything is stored, and the record keeps its old one;
    // only word 2 becomes the password.
    if (RefuseOverlongPassword(call, password)) return;
    record.Password = password;
    call.Reply("Your NickServ password has been changed to \002" + std::string(password) + "\002.");
    call.Reply("Please remember your password.");
    call.Reply("Also, passwords are CAsE SENSitiVE ('muffin' won't work if your password is "
              "'MufFin')");
}

}  // namespace

void NickServSet(const ServiceCall& call) {
    // Index 0 means no record matches the caller's nick; this check comes before the password
    // gate, so an unregistered caller is never asked for a password.
    const std::uint16_t index = CallerNickRecord(call);
    if (index == 0) {
        call.Reply("Your nick isn't registered.");
        return;
    }
    if (!PassPasswordGate(call, index, "Password authentication needed for that command:"))
        return;
    if (call.request.arg[2].empty()) {
        call.Reply("Invalid syntax.");
        call.Reply("Usage: SET <option> <flag or text>");
        return;
    }
    NickRecord& record = Record(call.ctx, index);
    // Options compare case-folded; an unknown one is answered as an unknown command, with the
    // record untouched.
    const std::string option = FoldCase(call.request.arg[1]);
    if (option == "kill") {
        SetKill(call, record);
    } else if (option == "url") {
        SetUrl(call, record);
    } else if (option == "passwd") {
        SetPassword(call, record);
    } else {
        call.UnknownCommand();
    }
}

}  // namespace kestrune
