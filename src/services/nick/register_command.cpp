// NickServ REGISTER: a new nick record for the caller's current nick, with a
// first access mask derived from the caller's host.
#include <string>

#include "state/service_context.h"
#include "services/nick/access_mask.h"
#include "services/nick/caller.h"
#include "services/nick/nick_commands.h"
#include "services/nick/password_rule.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The usage text is sent both for a missing password and for one equal to the nick.
void RegisterUsage(const ServiceCall& call) {
    const std::string& ns = call.ctx.names.nickServ;
    call.Reply("Invalid syntax.");
    call.Reply("Usage: /msg " + ns + " register <password>");
    call.Reply("For example, /msg " + ns + " register ChosenPassword");
    call.Reply("You may not use your nickname as your password, because it would make your nick "
              "more vulnerable to hacking.");
}

}  // namespace

void NickServRegister(const ServiceCall& call) {
    const std::string_view password = call.request.arg[1];
    // The nick comparison folds case, so nick "Abc" cannot register with password "aBC".
    if (password.empty() || FoldCase(password) == FoldCase(call.request.sender)) {
        RegisterUsage(call);
        return;
    }
    // Refuses when the caller's current nick already has a record.
    if (CallerNickRecord(call) != 0) {
        call.Reply("Nick already registered");
        return;
    }
    // Checked before AddNick, so an overlong password leaves no record behind.
    if (RefuseOverlongPassword(call, password)) return;

    OnlineUser& caller = call.Caller();
    const std::uint16_t index = AddNick(*call.ctx.nicks, call.request.sender, password,
                                        caller.User + "@" + caller.Host, caller.RealName,
                                        call.ctx.Now());
    // AddNick returns 0 when no record can be added; the caller is told and the failure is logged.
    if (index == 0) {
        call.Reply("Sorry, the nick database is full: no more nicks can be registered.");
        call.ctx.LogLine("The nick database is full (511 nicks): " +
                         std::string(call.request.sender) + " could not register.");
        return;
    }
    // The first access mask uses AccessMaskHost's form of the host, while the record's address
    // above keeps the full user@host.
    const std::string mask = caller.User + "@" + AccessMaskHost(caller.Host);
    AddAccessMask(*call.ctx.nicks, index, mask);

    call.Reply("\"" + std::string(call.request.sender) + "\" is now registered under your account: " + mask);
    call.Reply("Your password is " + std::string(password) +
                  ".  Remember, passwords are CASe SensiTiVe.");
    call.Reply("Also, if you do not use your nick for 21 days, it will be automatically dropped.");

    // The caller counts as identified to the new record at once, so the password gate opens
    // without an IDENTIFY.
    caller.IdentState = IdentState::Identified;
    // The registration proves ownership as IDENTIFY does; the password gate
    // asks for both.
    caller.IdentifiedNick = index;
    NickRecord& record = Record(call.ctx, index);
    // Memos forward to the record itself, which INFO treats as no forwarding.
    record.MemoForward = index;
    record.IgnoreMemos = 0;
}

}  // namespace kestrune
