#include "store/database_image.h"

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

StoredDatabases ReadStoredDatabases(const std::string& dataDir) {
    StoredDatabases stored;
    // Value-initialised: a missing file reads as the empty table a first
    // start writes.
    stored.nicks = std::make_unique<NickStore>();
    stored.channels = std::make_unique<ChannelTable>();
    NickStore& nicks = *stored.nicks;
    ChannelTable& channels = *stored.channels;

    const std::string nicksPath = dataDir + "nicks.lst";
    stored.nicksFileFound = FileExists(nicksPath);
    if (stored.nicksFileFound) ReadImage(nicksPath, nicks, kNickDatabaseKind);
    WriteSentinel(nicks);
    for (const std::string& repair : RepairNickStore(nicks)) stored.repairs.push_back("nicks.lst: " + repair);

    const std::string channelsPath = dataDir + "chans.lst";
    stored.channelsFileFound = FileExists(channelsPath);
    if (stored.channelsFileFound) ReadImage(channelsPath, channels, kChannelDatabaseKind);
    for (const std::string& repair : RepairChannelTable(channels, nicks))
        stored.repairs.push_back("chans.lst: " + repair);
    return stored;
}

}  // namespace kestrune
