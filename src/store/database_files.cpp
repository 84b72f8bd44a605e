#include "store/database_files.h"

#include <cstring>
#include <string_view>

#include "link/engine.h"
#include "store/database_repair.h"
#include "store/file_io.h"
#include "services/chan/drop_channel.h"
#include "services/nick/drop_nick.h"

namespace kestrune {

namespace {

constexpr std::string_view kMessageCaption = "Kestrune IRC Services";

template <class Block>
std::string_view BytesOf(const Block& block) {
    return {reinterpret_cast<const char*>(&block), sizeof block};
}

// Fills block from the file, or creates the file from block when it does not
// exist. A file of any other size is refused whole and left as it is.
template <class Block>
void LoadImage(const std::string& path, Block& block, std::string_view kind) {
    if (!FileExists(path)) {
        WriteWholeFile(path, BytesOf(block));
        return;
    }
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() != sizeof block) {
        std::string message;
        if (bytes.size() < sizeof block) message = "Read beyond end of file. ";
        message += path + " is " + std::to_string(bytes.size()) + " bytes long, but a " +
                   std::string(kind) + " is exactly " + std::to_string(sizeof block) +
                   " bytes. The file was not loaded and has been left as it was.";
        throw StoreError(message);
    }
    std::memcpy(static_cast<void*>(&block), bytes.data(), sizeof block);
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
    LoadImage(engine.dataDir + "nicks.lst", nicks, "nick database");
    WriteSentinel(nicks);
    LogRepairs(engine, "nicks.lst", RepairNickStore(nicks));

    channels.ChannelCount = 0;
    LoadImage(engine.dataDir + "chans.lst", channels, "channel database");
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
            WriteWholeFile(engine.dataDir + "nicks.bak", BytesOf(*engine.nicks));
            WriteWholeFile(engine.dataDir + "chans.bak", BytesOf(*engine.channels));
            engine.SendLine(WallopsLine(engine, "Saving Backup Databases."));
        }
        if (announce) engine.SendLine(WallopsLine(engine, "Saving Services Database..."));
        WriteWholeFile(engine.dataDir + "nicks.lst", BytesOf(*engine.nicks));
        WriteWholeFile(engine.dataDir + "chans.lst", BytesOf(*engine.channels));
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
