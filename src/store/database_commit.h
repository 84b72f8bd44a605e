#pragma once
// nicks.lst and chans.lst are saved as one, and so are nicks.bak and
// chans.bak: a channel names its founder and list entries by their index in
// the nick table of the same save, so a pair from two saves would make
// channels name the wrong nicks.
//
// A save writes both files beside their targets and flushes them, then
// creates a commit record saying both are whole, renames both into place and
// removes the record. After a crash the record decides: with it, the renames
// are finished (roll forward); without it, the temporary files are removed
// and the pair stays as the save before left it (roll back). The files keep
// their formats: the record is a separate, empty file.
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct DatabasePair {
    std::string_view nicks;
    std::string_view channels;
    std::string_view commitRecord;
};

inline constexpr DatabasePair kMainDatabases{"nicks.lst", "chans.lst", "databases.lst.commit"};
inline constexpr DatabasePair kBackupDatabases{"nicks.bak", "chans.bak", "databases.bak.commit"};

// Writes the pair in dataDir (which ends with a separator or is empty) as
// one. What an earlier commit of the pair left unfinished is finished first;
// the texts say what was done about it. Throws StoreError when a step fails:
// before the record is made the pair is as it was; after, the next commit or
// start-up finishes this one.
std::vector<std::string> CommitDatabasePair(const std::string& dataDir, const DatabasePair& pair,
                                            std::string_view nickBytes,
                                            std::string_view channelBytes);

// Finishes or undoes what an interrupted commit of the pair left in dataDir,
// so that both files are from one save; one text says what was done (none
// when nothing was left). Throws StoreError when a rename fails: the pair
// must then not be loaded.
std::vector<std::string> FinishInterruptedCommit(const std::string& dataDir,
                                                 const DatabasePair& pair);

// What a reader that changes nothing sees as the pair's current state: the
// path to read for file (one of the pair's two), its temporary while a commit
// record says it is about to be put in place.
std::string CommittedPath(const std::string& dataDir, const DatabasePair& pair,
                          std::string_view file);

// Changes at every step of a commit that a reader could notice: the record
// made or removed, a file renamed into place. A reader that finds it the same
// before and after reading both files read them from one save.
struct PairState {
    bool recordPresent = false;
    unsigned long long nicksFile = 0;     // inode numbers; 0 when missing
    unsigned long long channelsFile = 0;
    bool operator==(const PairState&) const = default;
};
PairState ReadPairState(const std::string& dataDir, const DatabasePair& pair);

}  // namespace kestrune
