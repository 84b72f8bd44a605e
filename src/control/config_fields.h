#pragma once
// The console's settings by their command-line names, with the checks a
// value must pass before it is saved.
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"

namespace kestrune {

struct ConfigField {
    // ServiceNick, ServerName, Host and Channel are texts the link is built
    // from, checked for what it needs of them; ServerType and Sid choose the
    // dialect of the link.
    enum class Kind {
        Text, Port, Switch, Greeting, ServiceNick, ServerName, Host, Channel, ServerType, Sid
    };
    const char* name;
    Kind kind;
    ConsoleField field;       // Text, Port, Greeting
    ConsoleCheck check;       // Switch
    std::size_t room;         // the most characters the files keep
    bool required;            // empty is refused
    bool oneWord;             // blanks are refused
    bool noColon;             // ':' separates the fields of services.conf
};

std::span<const ConfigField> ConfigFields();
const ConfigField* FindConfigField(std::string_view name);

// Why the value cannot be saved, or nothing when it can.
std::optional<std::string> CheckConfigValue(const ConfigField& field, std::string_view value);
// Why the value cannot stand beside the other settings on the console (a
// service nick another service has), or nothing when it can.
std::optional<std::string> CheckConfigAgainstOthers(const Console& console,
                                                     const ConfigField& field,
                                                     std::string_view value);
// Puts a checked value into the console's fields.
void ApplyConfigValue(Console& console, const ConfigField& field, std::string_view value);
// The value as "config show" prints it.
std::string ShowConfigField(const Console& console, const ConfigField& field);

// The message of the day as "config set motd" takes it: one line of text per
// line read, ended by LF or CR LF; an empty line becomes one blank.
std::vector<std::string> ReadMotdLines(std::istream& in);
// Why the lines cannot be saved, or nothing when they can.
std::optional<std::string> CheckMotdLines(const std::vector<std::string>& lines);

}  // namespace kestrune
