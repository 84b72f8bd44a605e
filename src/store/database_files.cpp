/*
 * Loads the nick store and the channel table from byte images of exactly their size and writes
 * both back through the paired commit. A missing file is created from the block as it stands
 * before loading, so each loader first empties its counts. LoadChannelImage repairs against the
 * nick store it is given, so that store is loaded first.
 */
#include "store/database_files.h"

#include <cstring>
#include <string_view>

#include "store/database_repair.h"
#include "store/file_io.h"

namespace kestrune {

namespace {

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
        // Only a short file gets this prefix; a long one gets the size text alone.
        if (bytes.size() < sizeof block) message = "Read beyond end of file. ";
        message += path + " is " + std::to_string(bytes.size()) + " bytes long, but a " +
                   std::string(kind) + " is exactly " + std::to_string(sizeof block) +
                   " bytes. The file was not loaded and has been left as it was.";
        throw StoreError(message);
    }
    // The file's bytes become the whole object as they are, with nothing converted.
    std::memcpy(static_cast<void*>(&block), bytes.data(), sizeof block);
}

}  // namespace

std::vector<std::string> LoadNickImage(const std::string& path, NickStore& nicks) {
    // Counts are zeroed and the sentinel written first, so a missing file is created as an empty
    // store and a refused file leaves the store empty. The second call overwrites whatever slot 0
    // held in the file.
    WriteSentinel(nicks);
    nicks.NickCount = 0;
    nicks.MemoPoolCount = 0;
    LoadImage(path, nicks, "nick database");
    WriteSentinel(nicks);
    return RepairNickStore(nicks);
}

std::vector<std::string> LoadChannelImage(const std::string& path, ChannelTable& channels,
                                          const NickStore& nicks) {
    // Zeroed so a missing file becomes an empty table, and a refused one leaves the table empty.
    channels.ChannelCount = 0;
    LoadImage(path, channels, "channel database");
    return RepairChannelTable(channels, nicks);
}

std::vector<std::string> WriteDatabaseImages(const std::string& dataDir, const DatabasePair& pair,
                                             const NickStore& nicks, const ChannelTable& channels) {
    // The views point into the live objects, which must stay unchanged until the commit returns.
    return CommitDatabasePair(dataDir, pair, BytesOf(nicks), BytesOf(channels));
}

}  // namespace kestrune
