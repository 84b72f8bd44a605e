#include "store/database_files.h"

#include <string_view>

#include "link/engine.h"
#include "store/database_image.h"
#include "store/database_repair.h"
#include "store/file_io.h"
#include "services/chan/drop_channel.h"
#include "services/nick/drop_nick.h"

namespace kestrune {

namespace {

constexpr std::string_view kMessageCaption = "Kestrune IRC Services";

// Fills block from the file, or creates the file from block when it does not
// exist. A file of any other size is refused whole and left as it is.
template <class Block>
void LoadImage(const std::string& path, Block& block, std::string_view kind) {
    if (!FileExists(path)) {
        WriteWholeFile(path, ImageBytes(block));
        return;
    }
    ReadImage(path, block, kind);
}

void LogRepairs(Engine& engine, std::string_view file, const std::vector<std::string>& repairs) {
    for (const std::string& repair : repairs) {
        engine.LogLine("Repaired " + std::string(file) + ": " + repair);
    }
}

std::string WallopsLine(const Engine& engine, std::string_view text) {
    return ":" + engine.names.serverName + " WALLOPS :" + std::string(text);
}

}  // namespace

void LoadDatabases(Engine& engine) {
    engine.databasesLoaded = false;
    NickStore& nicks = *engine.nicks;
    ChannelTable& channels = *engine.channels;

    WriteSentinel(nicks);
    nicks.NickCount = 0;
    nicks.MemoPoolCount = 0;
    LoadImage(engine.dataDir + "nicks.lst", nicks, kNickDatabaseKind);
    WriteSentinel(nicks);
    LogRepairs(engine, "nicks.lst", RepairNickStore(nicks));

    channels.ChannelCount = 0;
    LoadImage(engine.dataDir + "chans.lst", channels, kChannelDatabaseKind);
    LogRepairs(engine, "chans.lst", RepairChannelTable(channels, nicks));

    engine.databasesLoaded = true;
}

bool SaveDatabases(Engine& engine, bool announce) {
    // Saving tables that never loaded would put empty ones over the files.
    if (!engine.databasesLoaded) {
        engine.LogLine("Databases not saved: nicks.lst and chans.lst were not loaded at start-up.");
        return false;
    }
    try {
        if (engine.uptimeMinutes % 60 < 15) {
            WriteWholeFile(engine.dataDir + "nicks.bak", ImageBytes(*engine.nicks));
            WriteWholeFile(engine.dataDir + "chans.bak", ImageBytes(*engine.channels));
            engine.SendLine(WallopsLine(engine, "Saving Backup Databases."));
        }
        if (announce) engine.SendLine(WallopsLine(engine, "Saving Services Database..."));
        WriteWholeFile(engine.dataDir + "nicks.lst", ImageBytes(*engine.nicks));
        WriteWholeFile(engine.dataDir + "chans.lst", ImageBytes(*engine.channels));
        if (announce) engine.SendLine(WallopsLine(engine, "Database saved."));
    } catch (const StoreError& error) {
        engine.console.MessageBox(kMessageCaption, error.what());
        return false;
    }
    return true;
}

void ExpireRecords(Engine& engine) {
    const DateTime now = engine.Now();
    NickStore& nicks = *engine.nicks;
    ChannelTable& channels = *engine.channels;

    std::uint16_t i = 1;
    while (i <= nicks.NickCount) {
        const NickRecord& record = nicks.NickTable[i];
        if (now - record.LastSeen > kExpiryThreshold && record.NoExpire != kNoExpire) {
            DropNick(engine, i);  // brings the online users' references along
        } else {
            ++i;
        }
    }

    std::uint16_t j = 1;
    while (j <= channels.ChannelCount) {
        if (now - channels.Channels[j].LastOpped > kExpiryThreshold) {
            DropChannel(engine, j);  // brings the online users' references along
        } else {
            ++j;
        }
    }
}

}  // namespace kestrune
