#pragma once
// Nick enforcement: the countdown each registered nick carries in its
// EnforceCounter, run by the link tick every five seconds.
//
//   0         idle
//   1..12     kill countdown: warnings at 5 and 9, the kill at 13
//   100..104  reminder cycle (no kill enforcement): a reminder at 104
//   231..254  the nick is held by an enforcer client; it leaves at 255
#include <cstdint>
#include <string_view>

namespace kestrune {

class ServiceContext;
class ServerLink;
struct NickRecord;
struct NickStore;

inline constexpr std::uint8_t kEnforceKillStart = 1;
inline constexpr std::uint8_t kEnforceReminderStart = 100;
inline constexpr std::uint8_t kEnforcerHeldFirst = 231;
inline constexpr std::uint8_t kEnforcerHeldLast = 254;

// One pass over every registered nick, in index order. Called once per link
// tick while the link is up.
void NickEnforcementTick(ServiceContext& ctx, ServerLink& link);

// A new link starts with no enforcement running: a countdown, a reminder
// cycle or a held nick of an earlier link would send notices, a KILL or an
// enforcer's QUIT about clients that went with that link.
void ForgetEarlierEnforcement(NickStore& store);

// True while an enforcer client started by the countdown holds the nick.
bool EnforcerHoldsNick(const NickRecord& record);

// Ends a warning countdown or reminder cycle. A nick held by an enforcer
// stays held until the enforcer leaves on time: dropping the counter to 0
// there would leave the enforcer on the network for good.
void StopEnforcementCountdown(NickRecord& record);

// Puts an enforcer client on nick: the one-line introduction, then +i.
void IntroduceEnforcer(ServerLink& link, std::string_view nick, std::string_view realName);

// The timed enforcer leaves the network.
void SendEnforcerQuit(ServerLink& link, std::string_view nick);

}  // namespace kestrune
