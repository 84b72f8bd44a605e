/*
 * Decides, when a user takes a registered nick by connecting or by changing nick, whether that
 * user is its owner. Recognise compares the user's case-folded address with the record's last
 * address and then with its access masks. ClaimNickOnConnect and ClaimNickOnChange then either
 * welcome the owner, updating the record and reporting unread memos, or warn the taker and set the
 * record's EnforceCounter to begin enforcement. Each outcome sends the uplink a registered or
 * unregistered mark for the nick. EndEnforcement and RemindUnreadMemos act on a nick by name.
 */
#include "engine/nick_ownership.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "services/memo/memo_notices.h"
#include "store/filled_positions.h"
#include "store/text.h"

namespace kestrune {
namespace {

void SendRegisteredMode(Engine& engine, std::string_view nick, bool registered) {
    engine.link.MarkNickRegistered(engine.names.nickServ, nick, registered);
}

// The owner is back: the record learns where from, and the user hears of
// waiting memos.
void WelcomeOwner(Engine& engine, std::uint16_t r, std::string_view nick,
                  std::string_view realName, std::string_view address) {
    NickRecord& record = engine.nicks->NickTable[r];
    record.RealName = realName;
    record.LastAddress = address;
    record.EnforceCounter = 0;
    SendUnreadMemosNotice(engine, engine.link, nick, r);
    record.LastSeen = engine.Now();
    SendRegisteredMode(engine, nick, true);
}

// Someone else has taken a registered nick. Its enforcement starts from
// reminderState, or from 1 (the kill countdown) when the owner asked for it.
void WarnTaker(Engine& engine, std::uint16_t r, std::string_view nick, std::uint8_t reminderState) {
    NickRecord& record = engine.nicks->NickTable[r];
    const std::string& nickServ = engine.names.nickServ;
    record.EnforceCounter = 0;
    engine.link.Reply(nickServ, nick,
               "This nickname is owned by someone else. Please choose another by typing /nick "
               "<new nickname here>");
    engine.link.Reply(nickServ, nick,
               "If this is your nick, type: /msg " + nickServ + " IDENTIFY <password>");
    // A KillEnforce record overrides reminderState with 1. A connecting taker (100) and a
    // nick-changer (0) therefore both enter the kill countdown.
    record.EnforceCounter = reminderState;
    if (record.KillEnforce) {
        engine.link.Reply(nickServ, nick,
                   "You have 60 seconds to comply before services disconnects you.");
        record.EnforceCounter = 1;
    }
    SendRegisteredMode(engine, nick, false);
}

}  // namespace

bool Recognise(Engine& engine, std::uint16_t r, std::size_t e) {
    OnlineUser& user = engine.users[e];
    const NickRecord& record = engine.nicks->NickTable[r];
    const std::string subject = FoldCase(user.Address());
    // An exact match with the last address returns true without touching IdentState; both callers
    // set Recognised themselves.
    if (SameFolded(subject, record.LastAddress)) return true;
    // A damaged file may claim more masks than a record holds.
    const std::size_t count = Filled(record.AccessMasks, record.AccessCount).size();
    // Masks are tried from the last filled slot down to slot 1, since the table is 1-based. With a
    // count of 0 the loop body never runs.
    for (std::size_t k = count; k >= 1; --k) {
        // The stored mask is the pattern and is folded here, while the subject was folded above,
        // so the match ignores case.
        if (StrMatch(FoldCase(record.AccessMasks[k]), subject)) {
            user.IdentState = IdentState::Recognised;
            return true;
        }
    }
    // On failure, an identified user keeps its state; only other users are marked NotRecognised.
    if (!user.Identified()) user.IdentState = IdentState::NotRecognised;
    return false;
}

void ClaimNickOnConnect(Engine& engine, std::size_t e, std::string_view nick,
                        std::string_view userName, std::string_view host) {
    const std::uint16_t r = FindNick(*engine.nicks, nick);
    // A result of 0 means the nick is not registered.
    if (r == 0) return SendRegisteredMode(engine, nick, false);
    // A connecting taker starts enforcement from 100, whereas a nick change starts it from 0.
    if (!Recognise(engine, r, e)) return WarnTaker(engine, r, nick, 100);
    engine.users[e].IdentState = IdentState::Recognised;
    std::string address(userName);
    address += '@';
    address += host;
    WelcomeOwner(engine, r, nick, engine.users[e].RealName, address);
    // The online entry takes the record's spelling of the nick rather than the spelling the line
    // carried.
    engine.users.SetNick(e, engine.nicks->NickTable[r].Nick);
}

void ClaimNickOnChange(Engine& engine, std::size_t e, std::string_view newNick) {
    const std::uint16_t r = FindNick(*engine.nicks, newNick);
    if (r == 0) return SendRegisteredMode(engine, newNick, false);
    if (!Recognise(engine, r, e)) return WarnTaker(engine, r, newNick, 0);
    OnlineUser& user = engine.users[e];
    user.IdentState = IdentState::Recognised;
    WelcomeOwner(engine, r, newNick, user.RealName, user.Address());
}

void EndEnforcement(Engine& engine, std::string_view nick) {
    const std::uint16_t r = FindNick(*engine.nicks, nick);
    if (r != 0) engine.nicks->NickTable[r].EnforceCounter = 0;
}

void RemindUnreadMemos(Engine& engine, std::string_view nick) {
    const std::size_t e = engine.users.FindOnline(nick);
    // Memos are reported only to a user who is online and recognised or identified. A nick not
    // online gives 0 and returns here.
    if (e == 0 || !engine.users[e].RecognisedOrIdentified()) return;
    const std::uint16_t r = FindNick(*engine.nicks, nick);
    if (r != 0) SendUnreadMemosNotice(engine, engine.link, nick, r);
}

}  // namespace kestrune
