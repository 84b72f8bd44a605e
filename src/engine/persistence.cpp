#include "engine/persistence.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/console_settings.h"
#include "engine/engine.h"
#include "store/database_files.h"
#include "store/file_io.h"
#include "store/product.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace kestrune {

namespace {

void LogRepairs(Engine& engine, std::string_view file, const std::vector<std::string>& repairs) {
    for (const std::string& repair : repairs) {
        engine.LogLine("Repaired " + std::string(file) + ": " + repair);
    }
}

void ShowServiceListsRead(Engine& engine, const ServiceListsReading& reading) {
    const ServiceLists& lists = engine.lists;
    if (reading.adminRead) {
        engine.console.SetField(ConsoleField::AdminName, lists.AdminName);
        engine.console.SetField(ConsoleField::AdminNick, lists.AdminNick);
        engine.console.SetField(ConsoleField::AdminEmail, lists.AdminEmail);
    }
    engine.console.SetMotdLines(reading.motd);
    for (const std::string& note : reading.notes) engine.LogLine(note);
}

}  // namespace

void ReadServiceLists(Engine& engine) {
    // Until the whole file is read the lists are not a full image of it and
    // must not be written back over it.
    engine.serviceListsLoaded = false;
    const std::string bytes = ReadServiceListsFile(engine.dataDir + "services.conf");
    ServiceListsReading reading;
    try {
        ParseServiceLists(bytes, engine.lists, reading);
    } catch (...) {
        ShowServiceListsRead(engine, reading);
        throw;
    }
    ShowServiceListsRead(engine, reading);
    const ServiceLists& lists = engine.lists;
    engine.console.SetField(ConsoleField::AutoGreetEdit, lists.AutoGreetText);
    engine.console.SetChecked(ConsoleCheck::AutoGreetEnable, !lists.AutoGreetText.empty());
    engine.serviceListsLoaded = true;
}

SaveResult WriteServiceLists(Engine& engine) {
    ServiceLists& lists = engine.lists;
    Console& console = engine.console;
    const bool greetingOn = console.Checked(ConsoleCheck::AutoGreetEnable);
    if (greetingOn) {
        lists.AutoGreetText = console.Field(ConsoleField::AutoGreetEdit);
    } else {
        lists.AutoGreetText.clear();
    }
    if (!engine.serviceListsLoaded) {
        engine.LogLine("services.conf not written: it was not read in full.");
        return SaveResult::Skipped;
    }
    try {
        WriteWholeFile(engine.dataDir + "services.conf",
                       FormatServiceLists(lists, greetingOn, console.MotdLines()));
    } catch (const StoreError& error) {
        console.MessageBox(kApplicationTitle, error.what());
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

void LoadSettings(Engine& engine) {
    engine.settingsLoaded = false;
    engine.settings = ReadSettingsFile(engine.dataDir + "services.ni");
    ShowSettings(engine.console, engine.settings);
    engine.settingsLoaded = true;
}

SaveResult SaveSettings(Engine& engine) {
    engine.settings = SettingsFromConsole(engine.console);
    // A services.ni that did not load keeps what the operator put in it.
    if (!engine.settingsLoaded) {
        engine.LogLine("services.ni not written: it was not loaded at start-up.");
        return SaveResult::Skipped;
    }
    try {
        WriteSettingsFile(engine.dataDir + "services.ni", engine.settings);
    } catch (const StoreError& error) {
        engine.console.MessageBox(kApplicationTitle, error.what());
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

void LoadDatabases(Engine& engine) {
    engine.databasesLoaded = false;
    LogRepairs(engine, "nicks.lst", LoadNickImage(engine.dataDir + "nicks.lst", *engine.nicks));
    LogRepairs(engine, "chans.lst",
               LoadChannelImage(engine.dataDir + "chans.lst", *engine.channels, *engine.nicks));
    engine.databasesLoaded = true;
}

SaveResult SaveDatabases(Engine& engine, SaveNotice notice) {
    // Saving tables that never loaded would put empty ones over the files.
    if (!engine.databasesLoaded) {
        engine.LogLine("Databases not saved: nicks.lst and chans.lst were not loaded at start-up.");
        return SaveResult::Skipped;
    }
    const std::string& dir = engine.dataDir;
    try {
        if (engine.uptimeMinutes % 60 < 15) {
            WriteDatabaseImages(dir + "nicks.bak", dir + "chans.bak", *engine.nicks,
                                *engine.channels);
            engine.link.Wallops("Saving Backup Databases.");
        }
        const bool announced = notice == SaveNotice::Announced;
        if (announced) engine.link.Wallops("Saving Services Database...");
        WriteDatabaseImages(dir + "nicks.lst", dir + "chans.lst", *engine.nicks, *engine.channels);
        if (announced) engine.link.Wallops("Database saved.");
    } catch (const StoreError& error) {
        engine.figures.CountSaveFailure(engine.Now(), error.what());
        engine.console.MessageBox(kApplicationTitle, error.what());
        return SaveResult::Failed;
    }
    engine.figures.CountSave(engine.Now());
    return SaveResult::Saved;
}

}  // namespace kestrune
