/*
 * Parses, prints, reads and writes the http-listen setting. ParseHttpListen splits the text at its
 * last colon, checks the address and port, and gives an HttpListen whose port 0 means off;
 * ShowHttpListen prints the form it reads back. ReadHttpListen and WriteHttpListen go through
 * ProgramSettingsFile under one key, and a read problem becomes an off setting plus a message.
 */
#include "control/http_listen.h"

#include <charconv>
#include <exception>

namespace kestrune {

namespace {

constexpr std::string_view kKey = "http-listen";

bool ParsePort(std::string_view text, int& port) {
    // Text longer than five characters can never be a port from 1 to 65535, so it is refused
    // before conversion. "0" and "70000" fail the range test.
    if (text.empty() || text.size() > 5) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port >= 1 &&
           port <= 65535;
}

bool IsIpv4(std::string_view text) {
    int parts = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() ||
            end != part.data() + part.size() || value > 255)
            return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts == 4;
}

// The characters an IPv6 address is written with; the listener checks the
// rest when it binds.
bool LooksLikeIpv6(std::string_view text) {
    if (text.find(':') == std::string_view::npos || text.size() > 45) return false;
    for (const char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != ':' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::optional<HttpListen> ParseHttpListen(std::string_view text, std::string& problem) {
    HttpListen listen;
    if (text == "off") return listen;
    // The last colon is used so an IPv6 address keeps its own colons: "[::1]:8087" gives address
    // "[::1]" and port "8087". Text without a colon is a port on 127.0.0.1.
    const std::size_t colon = text.rfind(':');
    std::string_view address = colon == std::string_view::npos ? "127.0.0.1"
                                                               : text.substr(0, colon);
    const std::string_view port = colon == std::string_view::npos ? text : text.substr(colon + 1);
    const bool bracketed = address.size() > 2 && address.front() == '[' && address.back() == ']';
    if (bracketed) address = address.substr(1, address.size() - 2);
    // Only bracketed addresses are taken as IPv6, so an unbracketed "::1:8087" fails the IPv4 test
    // on "::1".
    const bool addressOk = bracketed ? LooksLikeIpv6(address) : IsIpv4(address);
    if (!addressOk || !ParsePort(port, listen.port)) {
        problem = "http-listen must be off, a port, <IPv4 address>:<port> or "
                  "[<IPv6 address>]:<port>, such as 127.0.0.1:8087.";
        return std::nullopt;
    }
    listen.address = address;
    return listen;
}

std::string ShowHttpListen(const HttpListen& listen) {
    if (!listen.On()) return "off";
    const bool ipv6 = listen.address.find(':') != std::string::npos;
    return (ipv6 ? "[" + listen.address + "]" : listen.address) + ":" +
           std::to_string(listen.port);
}

HttpListen ReadHttpListen(const std::string& dataDir, std::string& problem) {
    std::optional<std::string> value;
    try {
        value = ProgramSettingsFile::Read(dataDir).Value(kKey);
    } catch (const std::exception& failure) {
        problem = failure.what();
        return {};
    }
    if (!value) return {};
    std::string why;
    if (const auto listen = ParseHttpListen(*value, why)) return *listen;
    problem = dataDir + std::string(kProgramSettingsFile) + ": " + why;
    return {};
}

void WriteHttpListen(const std::string& dataDir, const HttpListen& listen) {
    ProgramSettingsFile file = ProgramSettingsFile::Read(dataDir);
    file.Set(kKey, listen.On() ? std::optional(ShowHttpListen(listen)) : std::nullopt);
    file.Write(dataDir);
}

}  // namespace kestrune
