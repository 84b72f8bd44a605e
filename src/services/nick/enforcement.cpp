/*
 * Runs the per-nick enforcement countdown kept in each record's EnforceCounter. Each call of
 * NickEnforcementTick advances every nonzero counter by one and acts when it lands on a set value.
 * Those actions are a first warning, a last warning with a 433 numeric, then a kill with an
 * enforcer client introduced under the nick. Counters in the held range mean an enforcer holds the
 * nick until the release value quits it, and the reminder value rewinds the counter. The helpers
 * test, stop or clear counters and introduce or quit enforcer clients.
 */
#include "services/nick/enforcement.h"

#include <string>

#include "link/server_link.h"
#include "state/service_context.h"

namespace kestrune {

namespace {

// The gaps between these values are tick counts: four ticks from the first warning to the last,
// and four more to the kill.
constexpr std::uint8_t kFirstWarning = 5;
constexpr std::uint8_t kLastWarning = 9;
constexpr std::uint8_t kKill = 13;
constexpr std::uint8_t kReminder = 104;
constexpr std::uint8_t kRelease = 255;

constexpr std::string_view kOwnedNotice =
    "This nickname is owned by someone else. Please choose another by typing /nick <new nickname here>";

// The countdown's lines for one nick.
struct Enforcer {
    ServiceContext& ctx;
    ServerLink& link;

    void Notice(std::string_view nick, std::string_view text) const {
        link.Reply(ctx.names.nickServ, nick, text);
    }

    void FirstWarning(std::string_view nick) const {
        Notice(nick, kOwnedNotice);
        Notice(nick, "You have 40 seconds to comply before services disconnect you.");
    }

    void LastWarning(std::string_view nick) const {
        Notice(nick, kOwnedNotice);
        Notice(nick, "You have 20 seconds to comply before services disconnect you.");
        link.Numeric("433", nick,
                     ":The nickname you are using is registered to someone else. It is strongly "
                     "advised you change nicknames in the next twenty seconds to avoid being "
                     "disconnected.");
    }

    // Kills the user on the nick, counts the kill and puts an enforcer client on the nick. It then
    // moves the counter to kEnforcerHeldFirst so that EnforcerHoldsNick is true.
    void KillAndHold(NickRecord& record, std::string_view nick) const {
        const std::string& server = ctx.names.serverName;
        link.KillUser(server, nick, server + " (NickServ Enforcement)");
        ++ctx.figures.enforcementKills;
        IntroduceEnforcer(link, nick, ctx.names.nickServ + " enforcement");
        record.EnforceCounter = kEnforcerHeldFirst;
    }

    // A record with an empty password gets the text that nobody may use the nick, instead of the
    // identify hint.
    void Remind(const NickRecord& record, std::string_view nick) const {
        if (record.Password.empty()) {
            Notice(nick,
                   "This nickname is NOT allowed to be used by anyone.  Please change your nick by "
                   "typing /nick <new nickname>.");
            return;
        }
        Notice(nick, kOwnedNotice);
        Notice(nick, "If this is your nick, type /msg: " + ctx.names.nickServ + " IDENTIFY <password>");
    }
};

}  // namespace

void NickEnforcementTick(ServiceContext& ctx, ServerLink& link) {
    const Enforcer enforcer{ctx, link};
    NickStore& store = *ctx.nicks;
    for (std::size_t i = 1; i <= store.NickCount; ++i) {
        NickRecord& record = store.NickTable[i];
        if (record.EnforceCounter == 0) continue;
        // 255 is always replaced below, so the counter never wraps.
        const std::uint8_t value = ++record.EnforceCounter;
        const std::string nick = record.Nick.str();
        switch (value) {
            case kFirstWarning: enforcer.FirstWarning(nick); break;
            case kLastWarning: enforcer.LastWarning(nick); break;
            case kKill: enforcer.KillAndHold(record, nick); break;
            case kReminder:
                // The counter is rewound before reminding, so later ticks count up again from
                // kEnforceReminderStart.
                record.EnforceCounter = kEnforceReminderStart;
                enforcer.Remind(record, nick);
                break;
            case kRelease:
                // Release quits the enforcer and zeroes the counter, so later ticks skip this
                // nick.
                SendEnforcerQuit(link, nick);
                record.EnforceCounter = 0;
                break;
            default: break;
        }
    }
}

// Clears every counter; no quit is sent for enforcers here.
void ForgetEarlierEnforcement(NickStore& store) {
    for (std::size_t i = 1; i <= store.NickCount; ++i) store.NickTable[i].EnforceCounter = 0;
}

bool EnforcerHoldsNick(const NickRecord& record) {
    return record.EnforceCounter >= kEnforcerHeldFirst && record.EnforceCounter <= kEnforcerHeldLast;
}

// A running countdown stops, but a nick held by an enforcer keeps its counter so the release still
// happens.
void StopEnforcementCountdown(NickRecord& record) {
    if (!EnforcerHoldsNick(record)) record.EnforceCounter = 0;
}

// Enforcer clients take the user name "enforcer" and are given mode +i.
void IntroduceEnforcer(ServerLink& link, std::string_view nick, std::string_view realName) {
    link.IntroduceClient(nick, "enforcer", realName);
    link.SetClientModes(nick, "+i");
}

void SendEnforcerQuit(ServerLink& link, std::string_view nick) {
    link.QuitClient(nick, "*******ATTENTION: The services coder is insane..enasni si redoc "
                          "secivres ehT :NOITNETTA*******");
}

}  // namespace kestrune
