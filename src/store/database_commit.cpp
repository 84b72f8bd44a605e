/*
 * Saves the nick and channel databases as a pair so that after a crash both the old files or both
 * the new ones are used. A save writes both temporaries, then an empty commit record vouches that
 * both are whole, then renames them over the real files and removes the record.
 * FinishInterruptedCommit runs before every save and at start-up: with the record present it
 * completes the renames, without it it deletes stray temporaries, and it returns messages
 * describing what it did. CommittedPath tells a reader which file holds the current data while a
 * record stands.
 */
#include "store/database_commit.h"

#include <sys/stat.h>

#include "store/file_io.h"
#include "store/store_error.h"

namespace kestrune {

namespace {

std::string PathOf(const std::string& dataDir, std::string_view name) {
    return dataDir + std::string(name);
}

std::string Temporary(std::string_view file) { return std::string(file) + ".tmp"; }

std::string BothNames(const DatabasePair& pair) {
    return std::string(pair.nicks) + " and " + std::string(pair.channels);
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " and ") + name;
    return text;
}

// The inode number, or 0 when stat fails, so two states can show whether a file was replaced.
unsigned long long FileIdentity(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned long long>(info.st_ino) : 0;
}

}  // namespace

std::vector<std::string> FinishInterruptedCommit(const std::string& dataDir,
                                                 const DatabasePair& pair) {
    const std::string record = PathOf(dataDir, pair.commitRecord);
    std::vector<std::string> temporaries;
    for (const std::string_view file : {pair.nicks, pair.channels}) {
        if (FileExists(PathOf(dataDir, Temporary(file)))) temporaries.push_back(Temporary(file));
    }
    // The record's presence alone decides between finishing and undoing the save.
    if (FileExists(record)) {
        // Both temporaries were whole before the record was made; those
        // still there are the renames the crash cut short.
        for (const std::string_view file : {pair.nicks, pair.channels}) {
            const std::string temporary = PathOf(dataDir, Temporary(file));
            if (FileExists(temporary)) RenameFile(temporary, PathOf(dataDir, file));
        }
        // Syncing before the removal makes the renames durable before the record that vouches for
        // them goes away.
        SyncDirectory(record);
        if (!RemoveFile(record)) throw StoreError("Cannot remove " + record);
        SyncDirectory(record);
        return {"Interrupted save of " + BothNames(pair) + " completed: " +
                (temporaries.empty() ? std::string("both files were already in place.")
                                     : Listed(temporaries) + " put in place.")};
    }
    // Neither record nor temporary: no save was interrupted, so there is nothing to report.
    if (temporaries.empty()) return {};
    // Without the record, not both were whole: the save never counted.
    for (const std::string& temporary : temporaries) {
        if (!RemoveFile(PathOf(dataDir, temporary))) {
            throw StoreError("Cannot remove " + PathOf(dataDir, temporary));
        }
    }
    return {"Interrupted save of " + BothNames(pair) + " undone: " + Listed(temporaries) +
            " removed; both files stay as the save before left them."};
}

std::vector<std::string> CommitDatabasePair(const std::string& dataDir, const DatabasePair& pair,
                                            std::string_view nickBytes,
                                            std::string_view channelBytes) {
    // A temporary may be written only while no record vouches for it.
    std::vector<std::string> finished = FinishInterruptedCommit(dataDir, pair);
    const std::string nicksPath = PathOf(dataDir, pair.nicks);
    const std::string channelsPath = PathOf(dataDir, pair.channels);
    const std::string record = PathOf(dataDir, pair.commitRecord);

    // A failure here throws before anything else exists, so nothing needs cleaning.
    const std::string nicksTemporary = WriteTemporaryFile(nicksPath, nickBytes);
    std::string channelsTemporary;
    try {
        channelsTemporary = WriteTemporaryFile(channelsPath, channelBytes);
        // The record is made only once both temporaries are written, and synced so it survives a
        // crash.
        CreateEmptyFile(record);
        SyncDirectory(record);
    } catch (const StoreError&) {
        // Not committed: the pair stays as it was.
        RemoveFile(record);
        RemoveFile(nicksTemporary);
        if (!channelsTemporary.empty()) RemoveFile(channelsTemporary);
        throw;
    }
    // Committed: from here on a crash or a failure is finished later.
    RenameFile(nicksTemporary, nicksPath);
    RenameFile(channelsTemporary, channelsPath);
    SyncDirectory(record);
    if (!RemoveFile(record)) throw StoreError("Cannot remove " + record);
    SyncDirectory(record);
    return finished;
}

std::string CommittedPath(const std::string& dataDir, const DatabasePair& pair,
                          std::string_view file) {
    const std::string temporary = PathOf(dataDir, Temporary(file));
    // While a record stands, a temporary that remains is the newer whole file, so readers take it
    // over the old one.
    if (FileExists(PathOf(dataDir, pair.commitRecord)) && FileExists(temporary)) return temporary;
    return PathOf(dataDir, file);
}

// The record's presence and both files' inodes, for comparing before and after a save.
PairState ReadPairState(const std::string& dataDir, const DatabasePair& pair) {
    return {FileExists(PathOf(dataDir, pair.commitRecord)),
            FileIdentity(PathOf(dataDir, pair.nicks)),
            FileIdentity(PathOf(dataDir, pair.channels))};
}

}  // namespace kestrune
