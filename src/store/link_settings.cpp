/*
 * Translates between LinkSettings and the "server-type" and "sid" lines of the program settings
 * file. Reading falls back to the classic type and an empty SID when a line is absent. Writing
 * reloads the file and sets or drops just these two lines. It saves only when the lines differ, so
 * other lines survive.
 */
#include "store/link_settings.h"

#include "store/program_settings_file.h"
#include "store/store_error.h"

namespace kestrune {
namespace {

constexpr std::string_view kServerTypeKey = "server-type";
constexpr std::string_view kSidKey = "sid";

}  // namespace

std::optional<ServerType> ParseServerType(std::string_view name) {
    if (name == "classic") return ServerType::Classic;
    if (name == "inspircd3") return ServerType::Inspircd3;
    return std::nullopt;
}

std::string_view ServerTypeName(ServerType type) {
    // Every value other than Inspircd3 is named "classic", which ParseServerType maps back to
    // Classic.
    return type == ServerType::Inspircd3 ? "inspircd3" : "classic";
}

LinkSettings ReadLinkSettings(const std::string& dataDir) {
    const ProgramSettingsFile file = ProgramSettingsFile::Read(dataDir);
    LinkSettings settings;
    if (const std::optional<std::string> name = file.Value(kServerTypeKey)) {
        const std::optional<ServerType> type = ParseServerType(*name);
        if (!type) {
            throw StoreError(dataDir + std::string(kProgramSettingsFile) +
                             ": unknown IRC server type \"" + *name + "\" (the types are " +
                             std::string(kServerTypeNames) + ")");
        }
        settings.serverType = *type;
    }
    // A missing line and an empty "sid=" line both give the empty SID, meaning none.
    settings.sid = file.Value(kSidKey).value_or("");
    return settings;
}

void WriteLinkSettings(const std::string& dataDir, const LinkSettings& settings) {
    ProgramSettingsFile file = ProgramSettingsFile::Read(dataDir);
    const bool classic = settings.serverType == ServerType::Classic;
    // Classic is stored as no line at all: Set with no value drops every server-type line. So a
    // classic set-up read from a file without the line compares equal and is not rewritten.
    bool changed = file.Set(kServerTypeKey, classic ? std::nullopt
                                                    : std::optional(ServerTypeName(settings.serverType)));
    changed |= file.Set(kSidKey, settings.sid.empty() ? std::nullopt
                                                      : std::optional<std::string_view>(settings.sid));
    // Every save comes here: an unchanged file is not written again.
    if (changed) file.Write(dataDir);
}

}  // namespace kestrune
