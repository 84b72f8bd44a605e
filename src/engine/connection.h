#pragma once
// The one connection to the uplink: opening it, the retry series, closing it
// from the console, and the two timers that run beside it. The connection
// events themselves are Engine::OnConnect and friends (connection.cpp).
#include <string_view>

namespace kestrune {

class Engine;

// The action button's captions; the caption is also the connection's state.
inline constexpr std::string_view kCaptionConnect = "Connect";
inline constexpr std::string_view kCaptionCancel = "Cancel";
inline constexpr std::string_view kCaptionDisconnect = "Disconnect";

// The single entry for opening and closing the link. fromUser is true only
// when the operator pressed the action button.
void Connect(Engine& engine, bool fromUser);

// Timer1, every 15 minutes, linked or not: quiet save, auto-reconnect, expiry.
void OnHousekeepingTimer(Engine& engine);

// Timer2, every 5 seconds; acts only while connected.
void OnLinkTick(Engine& engine);

}  // namespace kestrune
