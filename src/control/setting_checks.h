#pragma once
// What the link needs of the settings it is built from. A service nick the
// server cannot take, two services on one nick, a server name without a dot
// or a port inside the host all make a link that fails or misbehaves only
// later, on the IRC server; they are refused when they are set.
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// A nick as IRC servers take it: a letter or one of [ \ ] ^ _ ` { | } first,
// then letters, digits, those and '-'.
bool IsValidNick(std::string_view nick);
// Why each is not what its field needs, or nothing; field names the field
// in the message.
std::optional<std::string> ServiceNickProblem(std::string_view field, std::string_view nick);
std::optional<std::string> ServerNameProblem(std::string_view field, std::string_view name);
std::optional<std::string> HostProblem(std::string_view field, std::string_view host);
std::optional<std::string> ChannelProblem(std::string_view field, std::string_view channel);

}  // namespace kestrune
