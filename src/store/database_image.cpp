#include "store/database_image.h"

#include "store/database_commit.h"
#include "store/database_repair.h"

namespace kestrune {

std::string WrongImageSizeMessage(const std::string& path, std::size_t size,
                                  std::size_t expected, std::string_view kind) {
    std::string message;
    if (size < expected) message = "Read beyond end of file. ";
    message += path + " is " + std::to_string(size) + " bytes long, but a " + std::string(kind) +
               " is exactly " + std::to_string(expected) +
               " bytes. The file was not loaded and has been left as it was.";
    return message;
}

namespace {

// Both files as one save left them: a commit cut short by a crash is read as
// start-up will finish it, and a read that a running program's save crossed
// is read again.
void ReadCommittedPair(const std::string& dataDir, StoredDatabases& stored) {
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            stored.nicks = std::make_unique<NickStore>();
            stored.channels = std::make_unique<ChannelTable>();
        }
        const PairState state = ReadPairState(dataDir, kMainDatabases);
        const std::string nicksPath = CommittedPath(dataDir, kMainDatabases, "nicks.lst");
        const std::string channelsPath = CommittedPath(dataDir, kMainDatabases, "chans.lst");
        stored.nicksFileFound = FileExists(nicksPath);
        stored.channelsFileFound = FileExists(channelsPath);
        if (stored.nicksFileFound) ReadImage(nicksPath, *stored.nicks, kNickDatabaseKind);
        if (stored.channelsFileFound) {
            ReadImage(channelsPath, *stored.channels, kChannelDatabaseKind);
        }
        if (ReadPairState(dataDir, kMainDatabases) == state || attempt == kAttempts) return;
    }
}

}  // namespace

StoredDatabases ReadStoredDatabases(const std::string& dataDir) {
    StoredDatabases stored;
    // Value-initialised: a missing file reads as the empty table a first
    // start writes.
    stored.nicks = std::make_unique<NickStore>();
    stored.channels = std::make_unique<ChannelTable>();
    ReadCommittedPair(dataDir, stored);
    NickStore& nicks = *stored.nicks;
    ChannelTable& channels = *stored.channels;
    WriteSentinel(nicks);
    for (const std::string& repair : RepairNickStore(nicks)) stored.repairs.push_back("nicks.lst: " + repair);
    for (const std::string& repair : RepairChannelTable(channels, nicks))
        stored.repairs.push_back("chans.lst: " + repair);
    return stored;
}

}  // namespace kestrune
