/*
 * Loads and saves the settings record as a raw image of its bytes, exactly kSettingsSize long. A
 * missing file is first created from DefaultSettings and then read back like any other file. So
 * the first run loads the defaults through the same size check and copy.
 */
#include "store/settings_file.h"

#include <cstring>

#include "store/file_io.h"

namespace kestrune {

namespace {

std::string_view BytesOf(const SettingsRecord& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

}  // namespace

SettingsRecord DefaultSettings() {
    // Value-initialized, so the fields not set below hold no indeterminate bytes when the record
    // is written out as raw bytes.
    SettingsRecord record{};
    record.OperChannel = "#MyNet";
    record.NickServNick = "NickServ";
    record.ChanServNick = "ChanServ";
    record.OperServNick = "OperServ";
    record.MemoServNick = "MemoServ";
    record.LinkPassword = "EnterLinkSecret";
    record.Port = "6667";
    record.AutoReconnect = 0;
    record.ServerDescription = "The Services Server";
    record.ServicesServerName = "services.kestrune.net";
    record.ServerHost = "127.0.0.1";
    return record;
}

SettingsRecord ReadSettingsFile(const std::string& path) {
    if (!FileExists(path)) {
        const SettingsRecord defaults = DefaultSettings();
        WriteWholeFile(path, BytesOf(defaults));
    }
    const std::string bytes = ReadWholeFile(path);
    // Any other size throws before the copy, leaving the file untouched. Only a short file gets
    // the extra read-past-end sentence.
    if (bytes.size() != kSettingsSize) {
        std::string message;
        if (bytes.size() < kSettingsSize) message = "Read beyond end of file. ";
        message += path + " is " + std::to_string(bytes.size()) +
                   " bytes long, but the settings file is exactly " +
                   std::to_string(kSettingsSize) +
                   " bytes. The file was not loaded and has been left as it was.";
        throw StoreError(message);
    }
    SettingsRecord record;
    std::memcpy(static_cast<void*>(&record), bytes.data(), kSettingsSize);
    return record;
}

void WriteSettingsFile(const std::string& path, const SettingsRecord& record) {
    WriteWholeFile(path, BytesOf(record));
}

}  // namespace kestrune
