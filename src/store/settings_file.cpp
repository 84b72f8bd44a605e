#include "store/settings_file.h"

#include <cstring>

#include "link/engine.h"
#include "store/file_io.h"

namespace kestrune {

namespace {

constexpr std::string_view kMessageCaption = "Kestrune IRC Services";

std::string_view BytesOf(const SettingsRecord& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

}  // namespace

SettingsRecord DefaultSettings() {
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

void FillSettingsFields(Console& console, const SettingsRecord& settings) {
    console.SetChecked(ConsoleCheck::AutoConnect, settings.AutoReconnect != 0);
    console.SetField(ConsoleField::nsnick, settings.NickServNick);
    console.SetField(ConsoleField::csnick, settings.ChanServNick);
    console.SetField(ConsoleField::msnick, settings.MemoServNick);
    console.SetField(ConsoleField::osnick, settings.OperServNick);
    console.SetField(ConsoleField::nname, settings.OperChannel);
    console.SetField(ConsoleField::servername, settings.ServicesServerName);
    console.SetField(ConsoleField::ServComment, settings.ServerDescription);
    console.SetField(ConsoleField::pass, settings.LinkPassword);
    console.SetField(ConsoleField::PortEdit, settings.Port);
    console.SetField(ConsoleField::ServerEdit, settings.ServerHost);
}

void LoadSettings(Engine& engine) {
    engine.settingsLoaded = false;
    const std::string path = engine.dataDir + "services.ni";
    if (!FileExists(path)) {
        const SettingsRecord defaults = DefaultSettings();
        WriteWholeFile(path, BytesOf(defaults));
    }
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() != kSettingsSize) {
        std::string message;
        if (bytes.size() < kSettingsSize) message = "Read beyond end of file. ";
        message += path + " is " + std::to_string(bytes.size()) +
                   " bytes long, but the settings file is exactly " +
                   std::to_string(kSettingsSize) +
                   " bytes. The file was not loaded and has been left as it was.";
        throw StoreError(message);
    }
    SettingsRecord& settings = engine.settings;
    std::memcpy(static_cast<void*>(&settings), bytes.data(), kSettingsSize);

    FillSettingsFields(engine.console, settings);
    engine.settingsLoaded = true;
}

bool SaveSettings(Engine& engine) {
    const Console& console = engine.console;
    SettingsRecord record{};
    record.OperChannel = console.Field(ConsoleField::nname);
    record.NickServNick = console.Field(ConsoleField::nsnick);
    record.ChanServNick = console.Field(ConsoleField::csnick);
    record.OperServNick = console.Field(ConsoleField::osnick);
    record.MemoServNick = console.Field(ConsoleField::msnick);
    record.LinkPassword = console.Field(ConsoleField::pass);
    record.Port = console.Field(ConsoleField::PortEdit);
    record.AutoReconnect = console.Checked(ConsoleCheck::AutoConnect) ? 1 : 0;
    record.ServerDescription = console.Field(ConsoleField::ServComment);
    record.ServicesServerName = console.Field(ConsoleField::servername);
    record.ServerHost = console.Field(ConsoleField::ServerEdit);
    engine.settings = record;

    // A services.ni that did not load keeps what the operator put in it.
    if (!engine.settingsLoaded) {
        engine.LogLine("services.ni not written: it was not loaded at start-up.");
        return false;
    }
    try {
        WriteWholeFile(engine.dataDir + "services.ni", BytesOf(record));
    } catch (const StoreError& error) {
        engine.console.MessageBox(kMessageCaption, error.what());
        return false;
    }
    return true;
}

}  // namespace kestrune
