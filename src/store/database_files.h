#pragma once
// nicks.lst, chans.lst and their .bak copies: byte images of the nick store
// and the channel table.
#include <string>
#include <vector>

#include "store/channel_table.h"
#include "store/database_commit.h"
#include "store/nick_store.h"
#include "store/store_error.h"

namespace kestrune {

// Fills the nick store from its image at path (created from the empty store
// when missing) and repairs what it may hold; returns the repair texts. A
// file of the wrong size throws StoreError and is left as it was, the store
// then empty.
std::vector<std::string> LoadNickImage(const std::string& path, NickStore& nicks);
// The same for the channel table, repaired against the nick store loaded.
std::vector<std::string> LoadChannelImage(const std::string& path, ChannelTable& channels,
                                          const NickStore& nicks);
// Writes both images in dataDir as one commit of pair (see
// CommitDatabasePair); returns the texts of an earlier commit it had to
// finish first. Throws StoreError on a failed write.
std::vector<std::string> WriteDatabaseImages(const std::string& dataDir, const DatabasePair& pair,
                                             const NickStore& nicks, const ChannelTable& channels);

}  // namespace kestrune
