/*
 * Switches the console between its configuration and running screens and builds the configuration
 * lines the uplink needs. ServerConfLines picks InspIRCd lines or classic C/N/H/U lines from the
 * console's server type; ConfLinesUpdate feeds it the console's own host and password fields and
 * writes the result back to the console.
 */
#include "engine/config_mode.h"

#include "engine/console_settings.h"
#include "engine/engine.h"
#include "link/inspircd_config_hint.h"

namespace kestrune {

void EnterConfigMode(Engine& engine, ConfigMode mode) {
    engine.console.ShowConfigMode(mode);
    engine.console.SetCaption(mode == ConfigMode::Running ? kRunningCaption : kConfigureCaption);
    // The status is cleared first, so only a connected link leaves a message.
    engine.console.SetStatus("");
    if (engine.socket.Connected()) engine.console.SetStatus("Connected to remote server.");
}

std::vector<std::string> IrcdConfLines(std::string_view host, std::string_view password,
                                       std::string_view serverName, std::string_view elsewhere) {
    // The uplink sees a services program on its own machine as 127.0.0.1;
    // only the exact spellings count as local.
    const bool local = host == "127.0.0.1" || host == "localhost";
    // For a remote host, the caller's elsewhere text stands in the address slot.
    const std::string address(local ? "127.0.0.1" : elsewhere);
    // With password pw and name svc.net the tail is "pw:svc.net::30".
    const std::string tail = std::string(password) + ":" + std::string(serverName) + "::30";
    return {
        "C:" + address + ":" + tail,
        "N:" + address + ":" + tail,
        "H:*::" + std::string(serverName),
        "U:" + std::string(serverName) + ":*:*",
    };
}

std::vector<std::string> ServerConfLines(const Console& console, std::string_view host,
                                         std::string_view password, std::string_view elsewhere) {
    const std::string name = console.Field(ConsoleField::servername);
    if (LinkSettingsFromConsole(console).serverType == ServerType::Inspircd3) {
        // Only the InspIRCd lines use the port field.
        const std::string port = console.Field(ConsoleField::PortEdit);
        return InspircdConfigLines({host, port, password, name, elsewhere});
    }
    return IrcdConfLines(host, password, name, elsewhere);
}

void ConfLinesUpdate(Engine& engine) {
    const Console& console = engine.console;
    engine.console.SetConfLines(
        ServerConfLines(console, console.Field(ConsoleField::ServerEdit),
                        console.Field(ConsoleField::pass), "<IP of this comp>"));
}

}  // namespace kestrune
