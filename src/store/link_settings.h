#pragma once
// Which server dialect the link speaks, and the services server's id on
// networks that name servers by id: the "server-type" and "sid" lines of
// kestrune.conf. A classic set-up has neither line (their absence reads as
// the classic dialect), so its files stay exactly as earlier versions wrote
// them.
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

enum class ServerType { Classic, Inspircd3 };

struct LinkSettings {
    ServerType serverType = ServerType::Classic;
    std::string sid;  // empty: none given
};

// "classic" and "inspircd3", and back; anything else is no type.
std::optional<ServerType> ParseServerType(std::string_view name);
std::string_view ServerTypeName(ServerType type);
// The types for a message that refuses an unknown one.
inline constexpr std::string_view kServerTypeNames = "classic, inspircd3";

// The settings in dataDir's kestrune.conf; the classic dialect without the
// file or the lines. An unknown server type throws StoreError naming the
// file: the services would link to the wrong kind of server.
LinkSettings ReadLinkSettings(const std::string& dataDir);
// Writes the settings into dataDir's kestrune.conf, keeping its other lines;
// the classic dialect and an empty SID are no lines at all. Throws StoreError
// when the file cannot be written.
void WriteLinkSettings(const std::string& dataDir, const LinkSettings& settings);

}  // namespace kestrune
