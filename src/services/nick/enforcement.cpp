#include "services/nick/enforcement.h"

#include <string>

#include "state/service_context.h"
#include "state/replies.h"

namespace kestrune {

namespace {

constexpr std::uint8_t kFirstWarning = 5;
constexpr std::uint8_t kLastWarning = 9;
constexpr std::uint8_t kKill = 13;
constexpr std::uint8_t kReminder = 104;
constexpr std::uint8_t kRelease = 255;

constexpr std::string_view kOwnedNotice =
    "This nickname is owned by someone else. Please choose another by typing /nick <new nickname here>";

void Notice(ServiceContext& ctx, std::string_view nick, std::string_view text) {
    SendNotice(ctx, ctx.names.nickServ, nick, text);
}

void FirstWarning(ServiceContext& ctx, std::string_view nick) {
    Notice(ctx, nick, kOwnedNotice);
    Notice(ctx, nick, "You have 40 seconds to comply before services disconnect you.");
}

void LastWarning(ServiceContext& ctx, std::string_view nick) {
    Notice(ctx, nick, kOwnedNotice);
    Notice(ctx, nick, "You have 20 seconds to comply before services disconnect you.");
    ctx.SendLine(FromServicesServer(ctx, "433 ") + std::string(nick) +
                    " :The nickname you are using is registered to someone else. It is strongly "
                    "advised you change nicknames in the next twenty seconds to avoid being "
                    "disconnected.");
}

void KillAndHold(ServiceContext& ctx, NickRecord& record, std::string_view nick) {
    const std::string& server = ctx.names.serverName;
    KillUser(ctx, server, nick, server + " (NickServ Enforcement)");
    ++ctx.figures.enforcementKills;
    IntroduceEnforcer(ctx, nick, ctx.names.nickServ + " enforcement");
    record.EnforceCounter = kEnforcerHeldFirst;
}

void Remind(ServiceContext& ctx, const NickRecord& record, std::string_view nick) {
    if (record.Password.empty()) {
        Notice(ctx, nick,
               "This nickname is NOT allowed to be used by anyone.  Please change your nick by "
               "typing /nick <new nickname>.");
        return;
    }
    Notice(ctx, nick, kOwnedNotice);
    Notice(ctx, nick,
           "If this is your nick, type /msg: " + ctx.names.nickServ + " IDENTIFY <password>");
}

}  // namespace

void NickEnforcementTick(ServiceContext& ctx) {
    NickStore& store = *ctx.nicks;
    for (std::size_t i = 1; i <= store.NickCount; ++i) {
        NickRecord& record = store.NickTable[i];
        if (record.EnforceCounter == 0) continue;
        // 255 is always replaced below, so the counter never wraps.
        const std::uint8_t value = ++record.EnforceCounter;
        const std::string nick = record.Nick.str();
        switch (value) {
            case kFirstWarning: FirstWarning(ctx, nick); break;
            case kLastWarning: LastWarning(ctx, nick); break;
            case kKill: KillAndHold(ctx, record, nick); break;
            case kReminder:
                record.EnforceCounter = kEnforceReminderStart;
                Remind(ctx, record, nick);
                break;
            case kRelease:
                SendEnforcerQuit(ctx, nick);
                record.EnforceCounter = 0;
                break;
            default: break;
        }
    }
}

void ForgetEarlierEnforcement(NickStore& store) {
    for (std::size_t i = 1; i <= store.NickCount; ++i) store.NickTable[i].EnforceCounter = 0;
}

bool EnforcerHoldsNick(const NickRecord& record) {
    return record.EnforceCounter >= kEnforcerHeldFirst && record.EnforceCounter <= kEnforcerHeldLast;
}

void StopEnforcementCountdown(NickRecord& record) {
    if (!EnforcerHoldsNick(record)) record.EnforceCounter = 0;
}

void IntroduceEnforcer(ServiceContext& ctx, std::string_view nick, std::string_view realName) {
    IntroduceClient(ctx, nick, "enforcer", realName);
    ctx.SendLine(":" + std::string(nick) + " MODE " + std::string(nick) + " +i");
}

void SendEnforcerQuit(ServiceContext& ctx, std::string_view nick) {
    ctx.SendLine(":" + std::string(nick) +
                    " QUIT :*******ATTENTION: The services coder is insane..enasni si redoc "
                    "secivres ehT :NOITNETTA*******");
}

}  // namespace kestrune
