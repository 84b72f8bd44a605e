#pragma once
// The console's configuration and running modes, and the ircd.conf lines it
// shows for the settings in its fields.
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "store/product.h"

namespace kestrune {

class Engine;

inline constexpr std::string_view kConfigureCaption = KESTRUNE_PROGRAM_VERSION " - Configure Mode";
inline constexpr std::string_view kRunningCaption = KESTRUNE_PROGRAM_VERSION " - Running Mode";

// Shows the link screen, the administration screen or the compact running
// window; the status bar is cleared and tells whether the link is up.
void EnterConfigMode(Engine& engine, ConfigMode mode);

// The C, N, H and U lines the uplink's ircd.conf needs for these settings.
// A host other than this machine shows the uplink's address as elsewhere.
std::vector<std::string> IrcdConfLines(std::string_view host, std::string_view password,
                                       std::string_view serverName,
                                       std::string_view elsewhere = "<IP of this comp>");
// The configuration lines the IRC server needs for the link, in the form of
// the console's IRC server type, for the given host of the IRC server and
// the password to show.
std::vector<std::string> ServerConfLines(const Console& console, std::string_view host,
                                         std::string_view password, std::string_view elsewhere);
// Refreshes the console's server configuration lines from its host,
// password, name and IRC server type.
void ConfLinesUpdate(Engine& engine);

}  // namespace kestrune
