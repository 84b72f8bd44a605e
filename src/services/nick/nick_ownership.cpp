/*
 * Decides, when a user takes a registered nick by connecting or by changing nick, whether that
 * user is recognised, and acts on the answer. ClaimNickOnConnect and ClaimNickOnChange look the
 * nick up, send -r for an unregistered nick, and otherwise ask Recognise. A recognised user is
 * marked Recognised, and WelcomeOwner updates the record, mentions unread memos and sends +r.
 * Anyone else gets WarnTaker's notices, a starting EnforceCounter and -r. All the state involved
 * lives in the shared nick table and in user entry e.
 */
#include "services/nick/nick_ownership.h"

#include <algorithm>
#include <string>

#include "link/server_link.h"
#include "state/service_context.h"
#include "services/memo_notices.h"
#include "store/filled_positions.h"
#include "store/text.h"

namespace kestrune {
namespace {

void SendRegisteredMode(ServiceContext& ctx, ServerLink& link, std::string_view nick, bool registered) {
    link.MarkNickRegistered(ctx.names.nickServ, nick, registered);
}

// The owner is back: the record learns where from, and the user hears of
// waiting memos.
void WelcomeOwner(ServiceContext& ctx, ServerLink& link, std::uint16_t r, std::string_view nick,
                  std::string_view realName, std::string_view address) {
    NickRecord& record = ctx.nicks->NickTable[r];
    record.RealName = realName;
    record.LastAddress = address;
    record.EnforceCounter = 0;
    SendUnreadMemosNotice(ctx, link, nick, r);
    record.LastSeen = ctx.Now();
    SendRegisteredMode(ctx, link, nick, true);
}

// Someone else has taken a registered nick. Its enforcement starts from
// reminderState, or from 1 (the kill countdown) when the owner asked for it.
void WarnTaker(ServiceContext& ctx, ServerLink& link, std::uint16_t r, std::string_view nick, std::uint8_t reminderState) {
    NickRecord& record = ctx.nicks->NickTable[r];
    const std::string& nickServ = ctx.names.nickServ;
    record.EnforceCounter = 0;
    link.Reply(nickServ, nick,
               "This nickname is owned by someone else. Please choose another by typing /nick "
               "<new nickname here>");
    link.Reply(nickServ, nick,
               "If this is your nick, type: /msg " + nickServ + " IDENTIFY <password>");
    // The start state follows the enforcement.h ranges: reminderState is 100 from a connect (the
    // reminder cycle) and 0 from a nick change (idle), and KillEnforce overrides either with 1,
    // the start of the kill countdown.
    record.EnforceCounter = reminderState;
    if (record.KillEnforce) {
        link.Reply(nickServ, nick,
                   "You have 60 seconds to comply before services disconnects you.");
        record.EnforceCounter = 1;
    }
    SendRegisteredMode(ctx, link, nick, false);
}

}  // namespace

// A last-address match, compared case-insensitively, returns true without changing IdentState,
// which is why both claim functions set Recognised themselves. Masks are then tried from the last
// filled one down to the first.
bool Recognise(ServiceContext& ctx, std::uint16_t r, std::size_t e) {
    OnlineUser& user = ctx.users[e];
    const NickRecord& record = ctx.nicks->NickTable[r];
    const std::string subject = FoldCase(user.Address());
    if (SameFolded(subject, record.LastAddress)) return true;
    // A damaged file may claim more masks than a record holds.
    const std::size_t count = Filled(record.AccessMasks, record.AccessCount).size();
    for (std::size_t k = count; k >= 1; --k) {
        if (StrMatch(FoldCase(record.AccessMasks[k]), subject)) {
            user.IdentState = IdentState::Recognised;
            return true;
        }
    }
    // A user who has already identified keeps Identified even when no mask matches.
    if (!user.Identified()) user.IdentState = IdentState::NotRecognised;
    return false;
}

void ClaimNickOnConnect(ServiceContext& ctx, ServerLink& link, std::size_t e, std::string_view nick,
                        std::string_view userName, std::string_view host) {
    const std::uint16_t r = FindNick(*ctx.nicks, nick);
    if (r == 0) return SendRegisteredMode(ctx, link, nick, false);
    if (!Recognise(ctx, r, e)) return WarnTaker(ctx, link, r, nick, 100);
    ctx.users[e].IdentState = IdentState::Recognised;
    std::string address(userName);
    address += '@';
    address += host;
    WelcomeOwner(ctx, link, r, nick, ctx.users[e].RealName, address);
    // After the welcome, SetNick is handed the record's stored Nick for entry e.
    ctx.users.SetNick(e, ctx.nicks->NickTable[r].Nick);
}

// Unlike a connect, the address comes from the user entry itself, and a stranger starts with no
// reminder cycle.
void ClaimNickOnChange(ServiceContext& ctx, ServerLink& link, std::size_t e, std::string_view newNick) {
    const std::uint16_t r = FindNick(*ctx.nicks, newNick);
    if (r == 0) return SendRegisteredMode(ctx, link, newNick, false);
    if (!Recognise(ctx, r, e)) return WarnTaker(ctx, link, r, newNick, 0);
    OnlineUser& user = ctx.users[e];
    user.IdentState = IdentState::Recognised;
    WelcomeOwner(ctx, link, r, newNick, user.RealName, user.Address());
}

void EndEnforcement(ServiceContext& ctx, std::string_view nick) {
    const std::uint16_t r = FindNick(*ctx.nicks, nick);
    // A nick with no record is ignored; otherwise the counter drops to 0, whatever state it was
    // in.
    if (r != 0) ctx.nicks->NickTable[r].EnforceCounter = 0;
}

void RemindUnreadMemos(ServiceContext& ctx, ServerLink& link, std::string_view nick) {
    const std::size_t e = ctx.users.FindOnline(nick);
    // Nothing is sent unless the nick is online and its user is recognised or identified.
    if (e == 0 || !ctx.users[e].RecognisedOrIdentified()) return;
    const std::uint16_t r = FindNick(*ctx.nicks, nick);
    if (r != 0) SendUnreadMemosNotice(ctx, link, nick, r);
}

}  // namespace kestrune
