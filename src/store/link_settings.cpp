#include "store/link_settings.h"

#include <cstdio>

#include "store/file_io.h"
#include "store/store_error.h"

namespace kestrune {

std::optional<ServerType> ParseServerType(std::string_view name) {
    if (name == "classic") return ServerType::Classic;
    if (name == "inspircd3") return ServerType::Inspircd3;
    return std::nullopt;
}

std::string_view ServerTypeName(ServerType type) {
    return type == ServerType::Inspircd3 ? "inspircd3" : "classic";
}

LinkSettingsRead ParseLinkSettings(std::string_view text) {
    LinkSettingsRead read;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "server-type") {
            const std::optional<ServerType> type = ParseServerType(value);
            if (!type) {
                read.error = "unknown IRC server type \"" + std::string(value) + "\" (the types are " +
                             std::string(kServerTypeNames) + ")";
                return read;
            }
            read.settings.serverType = *type;
        } else if (key == "sid") {
            read.settings.sid = std::string(value);
        }
    }
    return read;
}

std::string LinkSettingsText(const LinkSettings& settings) {
    if (settings.serverType == ServerType::Classic && settings.sid.empty()) return {};
    std::string text = "server-type=" + std::string(ServerTypeName(settings.serverType)) + "\r\n";
    if (!settings.sid.empty()) text += "sid=" + settings.sid + "\r\n";
    return text;
}

LinkSettings ReadLinkSettingsFile(const std::string& path) {
    if (!FileExists(path)) return {};
    const LinkSettingsRead read = ParseLinkSettings(ReadWholeFile(path));
    if (!read.error.empty()) throw StoreError(path + ": " + read.error);
    return read.settings;
}

void WriteLinkSettingsFile(const std::string& path, const LinkSettings& settings) {
    const std::string text = LinkSettingsText(settings);
    if (!text.empty()) return WriteWholeFile(path, text);
    if (FileExists(path) && std::remove(path.c_str()) != 0)
        throw StoreError(path + ": cannot be removed");
}

}  // namespace kestrune
