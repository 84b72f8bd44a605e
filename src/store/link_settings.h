#pragma once
// services.link: which server dialect the link speaks, and the services
// server's id on networks that name servers by id. A classic set-up has no
// such file (its absence reads as the classic dialect), so the files of a
// classic set-up stay exactly as earlier versions wrote them.
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

enum class ServerType { Classic, Inspircd3 };

struct LinkSettings {
    ServerType serverType = ServerType::Classic;
    std::string sid;  // empty: none given
};

inline constexpr std::string_view kLinkSettingsFile = "services.link";

// "classic" and "inspircd3", and back; anything else is no type.
std::optional<ServerType> ParseServerType(std::string_view name);
std::string_view ServerTypeName(ServerType type);
// The types for a message that refuses an unknown one.
inline constexpr std::string_view kServerTypeNames = "classic, inspircd3";

struct LinkSettingsRead {
    LinkSettings settings;
    std::string error;  // empty when the text was read whole
};

// The file's text: "server-type=<name>" and "sid=<sid>" lines (CR LF or LF).
// An unknown server type is an error, not a silent fall-back to classic: the
// services would link to the wrong kind of server.
LinkSettingsRead ParseLinkSettings(std::string_view text);
// The text to write; empty for the classic dialect without a SID, which is
// written as no file at all.
std::string LinkSettingsText(const LinkSettings& settings);

// The file at path: missing reads as the classic dialect; an unknown server
// type throws StoreError naming the file.
LinkSettings ReadLinkSettingsFile(const std::string& path);
// Writes the settings to path, or removes the file for the classic dialect
// without a SID. Throws StoreError when the write fails.
void WriteLinkSettingsFile(const std::string& path, const LinkSettings& settings);

}  // namespace kestrune
