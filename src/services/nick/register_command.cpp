// NickServ REGISTER: a new nick record for the caller's current nick, with a
// first access mask derived from the caller's host.
#include <string>

#include "link/engine.h"
#include "services/nick/access_mask.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/nick/password_rule.h"
#include "store/text.h"

namespace kestrune {

namespace {

void RegisterUsage(Engine& engine, const ServiceRequest& request) {
    const std::string& ns = engine.names.nickServ;
    NickReply(engine, request, "Invalid syntax.");
    NickReply(engine, request, "Usage: /msg " + ns + " register <password>");
    NickReply(engine, request, "For example, /msg " + ns + " register ChosenPassword");
    NickReply(engine, request,
              "You may not use your nickname as your password, because it would make your nick "
              "more vulnerable to hacking.");
}

}  // namespace

void NickServRegister(Engine& engine, const ServiceRequest& request) {
    const std::string_view password = request.arg[1];
    if (password.empty() || FoldCase(password) == FoldCase(request.sender)) {
        RegisterUsage(engine, request);
        return;
    }
    if (CallerNickRecord(engine, request) != 0) {
        NickReply(engine, request, "Nick already registered");
        return;
    }
    if (RefuseOverlongPassword(engine, request, password)) return;

    OnlineUser& caller = Caller(engine, request);
    const std::uint16_t index = AddNick(*engine.nicks, request.sender, password,
                                        caller.User + "@" + caller.Host, caller.RealName,
                                        engine.Now());
    if (index == 0) {
        NickReply(engine, request,
                  "Sorry, the nick database is full: no more nicks can be registered.");
        return;
    }
    const std::string mask = caller.User + "@" + AccessMaskHost(caller.Host);
    AddAccessMask(*engine.nicks, index, mask);

    NickReply(engine, request,
              "\"" + std::string(request.sender) + "\" is now registered under your account: " + mask);
    NickReply(engine, request,
              "Your password is " + std::string(password) +
                  ".  Remember, passwords are CASe SensiTiVe.");
    NickReply(engine, request,
              "Also, if you do not use your nick for 21 days, it will be automatically dropped.");

    caller.IdentState = 2;
    // The registration proves ownership as IDENTIFY does; the password gate
    // asks for both.
    caller.IdentifiedNick = index;
    NickRecord& record = Record(engine, index);
    record.MemoForward = index;
    record.IgnoreMemos = 0;
}

}  // namespace kestrune
