/*
 * Supplies the setup guide as one fixed raw string literal. The view it returns points at storage
 * that lasts for the whole run, so callers may keep it without copying.
 */
#include "control/setup_guide_text.h"

namespace kestrune {

// One paragraph per line: the window wraps them to its width, the headless
// program to the terminal's.
std::string_view SetupGuideText() {
    // The raw literal keeps every newline and space as typed. Paragraphs are single lines
    // separated by blank lines, the four ircd.conf lines keep their four-space indent, and the
    // text ends with a newline. Nothing is filled in at run time, so the angle-bracket
    // placeholders, the screen and button labels and the "kestrune config" commands appear exactly
    // as written here. Changing a label or a command elsewhere does not change this text.
    return R"(Kestrune Setup Guide

(I) An IRC server to link to

Kestrune is not an IRC server. It links to your network's IRC server as a server of its own, so an IRC server must be running first, on this computer or on another one. Your operating system's package manager or the IRC server's own web site is where to get one; it must accept C, N, H and U lines for the services server.

(II) Setting up

1. The IRC server's configuration (ircd.conf). Add these four lines:

    C:127.0.0.1:<passwd>:<services server name>::30
    N:127.0.0.1:<passwd>:<services server name>::30
    H:*::<services server name>
    U:<services server name>:*:*

If the IRC server runs on another computer, put the host name of the computer Kestrune runs on in place of 127.0.0.1. The console's link screen shows these lines filled in with your settings.

The services server name does not have to be a real host name, but it must contain at least one dot and must differ from the IRC server's own name, for example services.mynet.org. Rehash or restart the IRC server after changing its configuration.

2. The console's link screen ("Linking & Network Configuration"):

Host: the IRC server to link to; 'localhost' when it runs on this computer.
Port: the IRC server's port that accepts the link.
Auto Reconnect Every 15 Minutes: tick it to have Kestrune link again by itself when the IRC server goes down.
Name and Password: the services server name and the link password, exactly as the configuration lines above say.
Extra Info: the description of the services server, shown in a /whois of a service nick and in /links.
Oper Chan: your network's operator help channel.

Press "Save Options" to keep the settings.

(III) Running

Press "Connect". The status bar tells how the link is going; once it reads "Connected to ..." the services are on your network. If connecting fails, check the host, port, name and password against the IRC server's configuration. If linking hangs, restart the IRC server and connect again. services.log in Kestrune's data directory records every start, stop and link event; the README that comes with Kestrune tells more.

Without a display, run "kestrune --headless" and set the settings with "kestrune config set <field> <value>" ("kestrune config show" lists them).
)";
}

}  // namespace kestrune
