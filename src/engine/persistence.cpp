/*
 * Loads and saves the program's stores: services.conf (service lists, admin fields, MOTD and auto
 * greeting), services.ni with the link settings, and the nicks.lst and chans.lst databases. Each
 * load first clears its engine flag and sets it only after the whole read succeeds. Each save
 * checks that flag and skips the write while it is clear, so a file that did not load is not
 * replaced from memory. Saves return Saved, Skipped or Failed, and a StoreError is recorded
 * through NoteSaveFailure and shown in a message box. Exceptions from loads go on to the caller,
 * except in ReloadServiceLists, which reports them and returns false.
 */
#include "engine/persistence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console_settings.h"
#include "engine/engine.h"
#include "store/database_files.h"
#include "store/file_io.h"
#include "store/link_settings.h"
#include "store/product.h"
#include "store/service_lists.h"
#include "store/settings_file.h"

namespace kestrune {

namespace {

// Each note is logged with the file name in front of it, e.g. "Repaired nicks.lst: " followed by
// the note.
void LogRepairs(Engine& engine, std::string_view file, const std::vector<std::string>& repairs) {
    for (const std::string& repair : repairs) {
        engine.LogLine("Repaired " + std::string(file) + ": " + repair);
    }
}

void LogTexts(Engine& engine, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) engine.LogLine(text);
}

// A crash in the last run may have cut a save short: each database pair is
// made whole again before it is read, and a lone file's temporary, never
// renamed, is removed.
void FinishInterruptedSaves(Engine& engine) {
    // The main and the backup pair each go through FinishInterruptedCommit, and its texts are
    // logged as returned.
    for (const DatabasePair& pair : {kMainDatabases, kBackupDatabases}) {
        LogTexts(engine, FinishInterruptedCommit(engine.dataDir, pair));
    }
    // Only these two single files are checked here; the database pairs were handled above.
    for (const std::string_view file : {"services.conf", "services.ni"}) {
        const std::string temporary = std::string(file) + ".tmp";
        if (!FileExists(engine.dataDir + temporary)) continue;
        if (!RemoveFile(engine.dataDir + temporary)) continue;  // written over by the next save
        // This line is logged only when the removal succeeded.
        engine.LogLine("Unfinished " + temporary + " removed: " + std::string(file) +
                       " stays as the save before left it.");
    }
}

void ShowServiceListsRead(Engine& engine, const ServiceListsReading& reading) {
    const ServiceLists& lists = engine.lists;
    // The admin fields are set only when the reading found them; otherwise the console keeps its
    // earlier values. The MOTD box is replaced every time, even with an empty list.
    if (reading.adminRead) {
        engine.console.SetField(ConsoleField::AdminName, lists.AdminName);
        engine.console.SetField(ConsoleField::AdminNick, lists.AdminNick);
        engine.console.SetField(ConsoleField::AdminEmail, lists.AdminEmail);
    }
    engine.console.SetMotdLines(reading.motd);
    for (const std::string& note : reading.notes) engine.LogLine(note);
}

void ShowAutoGreeting(Engine& engine) {
    const ServiceLists& lists = engine.lists;
    engine.console.SetField(ConsoleField::AutoGreetEdit, lists.AutoGreetText);
    // The enable box follows whether the text is non-empty, so an empty greeting reads as switched
    // off. This matches WriteServiceLists, which clears the text when the box is off.
    engine.console.SetChecked(ConsoleCheck::AutoGreetEnable, !lists.AutoGreetText.empty());
}

// Why the last save failed: for the stop that must not lose it, and for the
// status figures.
void NoteSaveFailure(Engine& engine, const StoreError& error) {
    engine.lastSaveError = error.what();
    engine.figures.CountSaveFailure(engine.Now(), error.what());
}

}  // namespace

void ReadServiceLists(Engine& engine) {
    // Until the whole file is read the lists are not a full image of it and
    // must not be written back over it.
    engine.serviceListsLoaded = false;
    // The file is read outside the try, so a read failure goes to the caller with no console
    // update.
    const std::string bytes = ReadServiceListsFile(engine.dataDir + "services.conf");
    ServiceListsReading reading;
    try {
        ParseServiceLists(bytes, engine.lists, reading);
    } catch (...) {
        // On a parse failure, whatever the reading had gathered (notes, MOTD) is still shown and
        // logged. The exception then goes on with serviceListsLoaded still false.
        ShowServiceListsRead(engine, reading);
        throw;
    }
    ShowServiceListsRead(engine, reading);
    ShowAutoGreeting(engine);
    engine.serviceListsLoaded = true;
}

bool ReloadServiceLists(Engine& engine) {
    // A copy, so that an AutoKill keeps the minutes its position holds, as
    // a reading in place would.
    auto fresh = std::make_unique<ServiceLists>(engine.lists);
    ServiceListsReading reading;
    try {
        // The whole reading goes into the copy, so a failure leaves engine.lists as it was.
        ParseServiceLists(ReadServiceListsFile(engine.dataDir + "services.conf"), *fresh, reading);
    } catch (const StoreError& error) {
        std::string text = "services.conf";
        if (const auto* bad = dynamic_cast<const ServiceListsLineError*>(&error))
            text += " line " + std::to_string(bad->line());
        text += ": ";
        text += error.what();
        text += ". The lists in force are kept, and services.conf is not written over until it "
                "reads without a fault.";
        engine.LogLine(text);
        engine.console.MessageBox(kApplicationTitle, text);
        // What the file holds beyond the lists in force is the operator's
        // edit: a rewrite from memory would lose it.
        engine.serviceListsLoaded = false;
        return false;
    }
    // The lists in force are replaced only after a parse with no fault.
    engine.lists = std::move(*fresh);
    ShowServiceListsRead(engine, reading);
    ShowAutoGreeting(engine);
    engine.serviceListsLoaded = true;
    const ServiceLists& lists = engine.lists;
    engine.LogLine("services.conf read again: " + std::to_string(lists.AutoKillCount) +
                   " AutoKills, " + std::to_string(lists.IgnoreCount) + " services ignores, " +
                   std::to_string(lists.CloneLimitCount) + " clone limits, " +
                   std::to_string(lists.JupeCount) + " jupes.");
    return true;
}

SaveResult WriteServiceLists(Engine& engine) {
    ServiceLists& lists = engine.lists;
    Console& console = engine.console;
    // The greeting is taken from the console before the loaded check, so the lists in memory
    // follow the box even when the file is not written.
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
        // The MOTD lines come from the console, not from the lists.
        WriteWholeFile(engine.dataDir + "services.conf",
                       FormatServiceLists(lists, greetingOn, console.MotdLines()));
    } catch (const StoreError& error) {
        NoteSaveFailure(engine, error);
        console.MessageBox(kApplicationTitle, error.what());
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

void LoadSettings(Engine& engine) {
    engine.settingsLoaded = false;
    // If ReadSettingsFile throws, neither engine.settings nor the console fields change, and
    // settingsLoaded stays false.
    engine.settings = ReadSettingsFile(engine.dataDir + "services.ni");
    ShowSettings(engine.console, engine.settings);
    // A throw while reading the link settings leaves settingsLoaded false, although the
    // services.ni fields are already shown.
    const LinkSettings link = ReadLinkSettings(engine.dataDir);
    engine.console.SetField(ConsoleField::ServerTypeBox, ServerTypeName(link.serverType));
    engine.console.SetField(ConsoleField::SidEdit, link.sid);
    engine.settingsLoaded = true;
}

SaveResult SaveSettings(Engine& engine) {
    // engine.settings is refreshed from the console even when the write is skipped.
    engine.settings = SettingsFromConsole(engine.console);
    // A services.ni that did not load keeps what the operator put in it.
    if (!engine.settingsLoaded) {
        engine.LogLine("services.ni not written: it was not loaded at start-up.");
        return SaveResult::Skipped;
    }
    try {
        // services.ni is written before the link settings. A throw from the second write returns
        // Failed with services.ni already written.
        WriteSettingsFile(engine.dataDir + "services.ni", engine.settings);
        WriteLinkSettings(engine.dataDir, LinkSettingsFromConsole(engine.console));
    } catch (const StoreError& error) {
        NoteSaveFailure(engine, error);
        engine.console.MessageBox(kApplicationTitle, error.what());
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

void LoadDatabases(Engine& engine) {
    engine.databasesLoaded = false;
    // Interrupted saves are finished before any read, so the loads see whole pairs.
    FinishInterruptedSaves(engine);
    LogRepairs(engine, "nicks.lst", LoadNickImage(engine.dataDir + "nicks.lst", *engine.nicks));
    // chans.lst is loaded after nicks.lst and is given the nick table.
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
        // Backups are written when uptimeMinutes modulo 60 is below 15. For example, 130 minutes
        // gives 10 and a backup, while 75 gives 15 and none.
        if (engine.uptimeMinutes % 60 < 15) {
            LogTexts(engine, WriteDatabaseImages(dir, kBackupDatabases, *engine.nicks,
                                                 *engine.channels));
            // This notice goes out whether or not the save is announced.
            engine.link.Wallops("Saving Backup Databases.");
        }
        const bool announced = notice == SaveNotice::Announced;
        if (announced) engine.link.Wallops("Saving Services Database...");
        LogTexts(engine,
                 WriteDatabaseImages(dir, kMainDatabases, *engine.nicks, *engine.channels));
        if (announced) engine.link.Wallops("Database saved.");
    } catch (const StoreError& error) {
        NoteSaveFailure(engine, error);
        engine.console.MessageBox(kApplicationTitle, error.what());
        return SaveResult::Failed;
    }
    // Only a save that wrote the main pair counts; skipped and failed saves return before this
    // line.
    engine.figures.CountSave(engine.Now());
    return SaveResult::Saved;
}

}  // namespace kestrune
