/*
 * Checks setting values with ASCII-only character tests. Each check returns nothing when the value
 * is acceptable, or else a message that names the field, quotes the value and says what is wanted.
 */
#include "control/setting_checks.h"

#include <algorithm>

namespace kestrune {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// [ \ ] ^ _ ` and { | }
bool IsNickSpecial(char c) { return (c >= '[' && c <= '`') || (c >= '{' && c <= '}'); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool IsValidNick(std::string_view nick) {
    // The first character must be a letter or a special, so a leading digit or '-' fails, as in
    // "9lives" or "-x".
    if (nick.empty() || !(IsLetter(nick[0]) || IsNickSpecial(nick[0]))) return false;
    return std::all_of(nick.begin() + 1, nick.end(), [](char c) {
        return IsLetter(c) || IsDigit(c) || IsNickSpecial(c) || c == '-';
    });
}

std::optional<std::string> ServiceNickProblem(std::string_view field, std::string_view nick) {
    if (IsValidNick(nick)) return std::nullopt;
    return std::string(field) + " must be a nick the IRC server takes (a letter or one of " +
           "[]\\`_^{|} first, then letters, digits, those or '-'), not " + Quoted(nick) + ".";
}

std::optional<std::string> ServerNameProblem(std::string_view field, std::string_view name) {
    const bool wellFormed =
        !name.empty() && name.find('.') != std::string_view::npos && name.front() != '.' && name.back() != '.' &&
        std::all_of(name.begin(), name.end(),
                    [](char c) { return IsLetter(c) || IsDigit(c) || c == '.' || c == '-'; });
    if (wellFormed) return std::nullopt;
    return std::string(field) + " must be a server name with a dot, such as " +
           "services.example.net (letters, digits, '-' and '.'), not " + Quoted(name) + ".";
}

std::optional<std::string> HostProblem(std::string_view field, std::string_view host) {
    // One ':' is a port written into the host; an IPv6 address has more.
    if (std::count(host.begin(), host.end(), ':') != 1) return std::nullopt;
    // The message suggests the port as typed: "irc.net:7000" gives "port 7000", and a bare
    // trailing ':' gives 6667.
    const std::string_view port = host.substr(host.find(':') + 1);
    return std::string(field) + " takes no port (" + Quoted(host) + "): set it with " +
           "\"kestrune config set port " + std::string(port.empty() ? "6667" : port) + "\".";
}

std::optional<std::string> ChannelProblem(std::string_view field, std::string_view channel) {
    // Needs '#' plus at least one more character, with no comma and no BEL. The view is built with
    // length 2 so that both characters are searched, which means "#" alone fails.
    const bool wellFormed = channel.size() > 1 && channel.front() == '#' &&
                            channel.find_first_of(std::string_view(",\a", 2)) == std::string_view::npos;
    if (wellFormed) return std::nullopt;
    return std::string(field) + " must be a channel name beginning with '#', not " +
           Quoted(channel) + ".";
}

}  // namespace kestrune
