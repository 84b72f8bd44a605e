/*
 * Maps the command-line setting names onto the console's fields and tick boxes, and holds the
 * rules a value must pass. kFields is the one table. FindConfigField looks names up in it, and
 * CheckConfigValue checks a value by its kind and the field's flags. CheckConfigAgainstOthers
 * compares a service nick with the others already on a loaded console. ApplyConfigValue and
 * ShowConfigField write and read the console by the same kind rules, so a value that is set reads
 * back the same. The motd helpers read lines from a stream and refuse lines services.conf could
 * not keep.
 */
#include "control/config_fields.h"

#include <array>

#include "control/setting_checks.h"
#include "link/inspircd_ids.h"
#include "store/link_settings.h"
#include "store/text.h"

namespace kestrune {
namespace {

using Kind = ConfigField::Kind;
// Fills the check column of rows whose kind never reads it: only Switch and Greeting use check.
constexpr ConsoleCheck kNoCheck = ConsoleCheck::AutoConnect;

// The table's order is the order of the usage list and of "config show". A room of 0 means no
// length limit. auto-reconnect's ServerEdit is never read, since Switch uses only check.
constexpr std::array kFields = {
    ConfigField{"host", Kind::Host, ConsoleField::ServerEdit, kNoCheck, 64, true, true, false},
    ConfigField{"port", Kind::Port, ConsoleField::PortEdit, kNoCheck, 5, true, true, false},
    // The password and the server name go into the IRC server's
    // ':'-separated link lines.
    ConfigField{"password", Kind::Text, ConsoleField::pass, kNoCheck, 30, true, true, true},
    ConfigField{"name", Kind::ServerName, ConsoleField::servername, kNoCheck, 64, true, true, true},
    ConfigField{"extra-info", Kind::Text, ConsoleField::ServComment, kNoCheck, 64, false, false, false},
    ConfigField{"oper-chan", Kind::Channel, ConsoleField::nname, kNoCheck, 30, true, true, false},
    ConfigField{"chanserv", Kind::ServiceNick, ConsoleField::csnick, kNoCheck, 30, true, true, false},
    ConfigField{"nickserv", Kind::ServiceNick, ConsoleField::nsnick, kNoCheck, 30, true, true, false},
    ConfigField{"memoserv", Kind::ServiceNick, ConsoleField::msnick, kNoCheck, 30, true, true, false},
    ConfigField{"operserv", Kind::ServiceNick, ConsoleField::osnick, kNoCheck, 30, true, true, false},
    ConfigField{"auto-reconnect", Kind::Switch, ConsoleField::ServerEdit, ConsoleCheck::AutoConnect, 0, true, true, false},
    ConfigField{"server-type", Kind::ServerType, ConsoleField::ServerTypeBox, kNoCheck, 0, true, true, false},
    ConfigField{"sid", Kind::Sid, ConsoleField::SidEdit, kNoCheck, 3, false, true, false},
    ConfigField{"admin-nick", Kind::Text, ConsoleField::AdminNick, kNoCheck, 64, false, false, true},
    ConfigField{"admin-name", Kind::Text, ConsoleField::AdminName, kNoCheck, 64, false, false, true},
    ConfigField{"admin-email", Kind::Text, ConsoleField::AdminEmail, kNoCheck, 64, false, false, true},
    ConfigField{"auto-greet", Kind::Greeting, ConsoleField::AutoGreetEdit, ConsoleCheck::AutoGreetEnable, 0, false, false, false},
};

std::optional<bool> SwitchValue(std::string_view value) {
    // Only the exact lowercase words are accepted. "ON" or "yes" gives nothing.
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

// The checks of the texts the link is built from, after the common ones.
std::optional<std::string> CheckLinkText(const ConfigField& field, std::string_view value) {
    switch (field.kind) {
        case Kind::ServiceNick: return ServiceNickProblem(field.name, value);
        case Kind::ServerName: return ServerNameProblem(field.name, value);
        case Kind::Host: return HostProblem(field.name, value);
        case Kind::Channel: return ChannelProblem(field.name, value);
        default: return std::nullopt;
    }
}

bool IsPortNumber(std::string_view value) {
    // More than five characters is refused before summing, so number stays at most 99999. "080"
    // passes as 80; "0" and "65536" fail.
    if (value.empty() || value.size() > 5) return false;
    long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 65535;
}

}  // namespace

std::span<const ConfigField> ConfigFields() { return kFields; }

const ConfigField* FindConfigField(std::string_view name) {
    for (const ConfigField& field : kFields)
        if (name == field.name) return &field;
    return nullptr;
}

std::optional<std::string> CheckConfigValue(const ConfigField& field, std::string_view value) {
    const std::string name = field.name;
    // Port, Switch, ServerType and Sid return before the text checks, so room, required, oneWord
    // and noColon never apply to them.
    if (field.kind == Kind::Port) {
        if (IsPortNumber(value)) return std::nullopt;
        return "port must be a number from 1 to 65535, not \"" + std::string(value) + "\".";
    }
    if (field.kind == Kind::Switch) {
        if (SwitchValue(value)) return std::nullopt;
        return name + " must be on or off, not \"" + std::string(value) + "\".";
    }
    if (field.kind == Kind::ServerType) {
        if (ParseServerType(value)) return std::nullopt;
        return "unknown IRC server type \"" + std::string(value) + "\"; the types are " +
               std::string(kServerTypeNames) + ".";
    }
    if (field.kind == Kind::Sid) {
        // An empty sid is accepted; any other value must pass ValidSid.
        if (value.empty() || ValidSid(value)) return std::nullopt;
        return "sid must be a digit and two capital letters or digits, such as 42S, not \"" +
               std::string(value) + "\".";
    }
    // A CR, LF or NUL would split or cut the value in the saved files.
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            return name + " must be one line of text.";
    }
    if (field.required && value.empty()) return name + " must not be empty.";
    // room counts bytes. For example, a 65-character host is refused, and a room of 0 skips the
    // test.
    if (field.room && value.size() > field.room)
        return name + " may hold at most " + std::to_string(field.room) + " characters.";
    if (field.oneWord && value.find(' ') != std::string_view::npos)
        return name + " must not contain blanks.";
    if (field.noColon && value.find(':') != std::string_view::npos)
        return name + " must not contain ':'.";
    // The checks tied to the link come last, after the common ones have passed.
    return CheckLinkText(field, value);
}

std::optional<std::string> CheckConfigAgainstOthers(const Console& console,
                                                     const ConfigField& field,
                                                     std::string_view value) {
    if (field.kind != Kind::ServiceNick) return std::nullopt;
    // Two services on one nick put two clients of that nick on the network.
    for (const ConfigField& other : kFields) {
        // Skipping by address works because field comes from kFields, which is also what
        // FindConfigField returns.
        if (other.kind != Kind::ServiceNick || &other == &field) continue;
        const std::string taken = console.Field(other.field);
        // Compared with SameFolded rather than byte for byte, so nicks that differ only as
        // SameFolded ignores are refused as well.
        if (SameFolded(taken, value))
            return std::string(field.name) + " must differ from " + other.name + ", which is \"" +
                   taken + "\".";
    }
    return std::nullopt;
}

void ApplyConfigValue(Console& console, const ConfigField& field, std::string_view value) {
    switch (field.kind) {
        case Kind::Switch:
            // The value has already passed CheckConfigValue, so the fallback to off applies only
            // to unchecked input.
            console.SetChecked(field.check, SwitchValue(value).value_or(false));
            break;
        case Kind::Greeting:
            // The greeting is sent only while its box is ticked; an empty one
            // turns it off and keeps the text it had.
            console.SetChecked(field.check, !value.empty());
            if (!value.empty()) console.SetField(field.field, value);
            break;
        default:
            console.SetField(field.field, value);
            break;
    }
}

std::string ShowConfigField(const Console& console, const ConfigField& field) {
    switch (field.kind) {
        case Kind::Switch:
            return console.Checked(field.check) ? "on" : "off";
        case Kind::Greeting:
            // An unticked greeting shows as empty, the same value that turns it off, so shown
            // values can be set again as they are.
            return console.Checked(field.check) ? console.Field(field.field) : "";
        default:
            break;
    }
    return console.Field(field.field);
}

std::vector<std::string> ReadMotdLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Removes the CR of a CR LF ending; getline has already removed the LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // services.conf skips an "M:" line with nothing after it when read,
        // so an empty line is kept as one blank, which reads back and shows
        // the same.
        if (line.empty()) line = " ";
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> CheckMotdLines(const std::vector<std::string>& lines) {
    // services.conf keeps one line per M line; a CR or NUL inside would not
    // come back as it went in.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // The explicit length of 2 keeps NUL in the set; a plain "\r\0" would end at the NUL and
        // search for CR alone. LF cannot occur, since getline splits on it.
        if (lines[n].find_first_of(std::string_view("\r\0", 2)) != std::string::npos)
            return "line " + std::to_string(n + 1) + " of the message of the day holds a control "
                   "character that cannot be kept (CR or NUL).";
    }
    return std::nullopt;
}

}  // namespace kestrune
