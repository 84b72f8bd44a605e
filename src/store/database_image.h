#pragma once
// Reading nicks.lst and chans.lst as they are on disk, without creating or
// changing anything: start-up loads through these, and so do the commands
// that look into the databases while the program may be running.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/channel_table.h"
#include "store/file_io.h"
#include "store/nick_store.h"
#include "store/store_error.h"

namespace kestrune {

inline constexpr std::string_view kNickDatabaseKind = "nick database";
inline constexpr std::string_view kChannelDatabaseKind = "channel database";

// The bytes a block is written to its file as.
template <class Block>
std::string_view ImageBytes(const Block& block) {
    return {reinterpret_cast<const char*>(&block), sizeof block};
}

// The message a file of the wrong size is refused with.
std::string WrongImageSizeMessage(const std::string& path, std::size_t size,
                                  std::size_t expected, std::string_view kind);

// Fills block from the file at path. A file of any other size than the block
// throws StoreError and block is left as it was.
template <class Block>
void ReadImage(const std::string& path, Block& block, std::string_view kind) {
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() != sizeof block)
        throw StoreError(WrongImageSizeMessage(path, bytes.size(), sizeof block, kind));
    std::memcpy(static_cast<void*>(&block), bytes.data(), sizeof block);
}

// Both databases of a data directory as start-up would hold them: the
// sentinel in slot 0 and the load repairs made, in memory only. A missing
// file reads as an empty table, as a first start creates it.
struct StoredDatabases {
    std::unique_ptr<NickStore> nicks;
    std::unique_ptr<ChannelTable> channels;
    bool nicksFileFound = false;
    bool channelsFileFound = false;
    std::vector<std::string> repairs;   // "<file>: <repair>"
};

// Throws StoreError with start-up's message for a damaged file.
StoredDatabases ReadStoredDatabases(const std::string& dataDir);

}  // namespace kestrune
