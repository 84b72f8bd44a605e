/*
 * Finds, checks, creates and takes ownership of the data directory through POSIX calls.
 * DataDirectory collects the option, KESTRUNE_HOME and whether the program's directory is
 * writable, and leaves the choice to ChooseDataDirectory. The other functions return a message
 * when they fail and nothing when they succeed, so callers print the message and stop.
 */
#include "control/data_directory.h"

#include "control/data_directory_choice.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kestrune {

std::string DataDirectory(const std::string& option, const std::string& programDirectory) {
    const char* home = std::getenv("KESTRUNE_HOME");
    // An unset KESTRUNE_HOME is passed as an empty string.
    return ChooseDataDirectory({.option = option,
                                .environment = home ? home : "",
                                .programDirectory = programDirectory,
                                .programDirectoryWritable =
                                    ::access(programDirectory.c_str(), W_OK) == 0});
}

bool DataDirectoryExists(const std::string& dataDir) {
    struct stat info;
    return ::stat(dataDir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> UnreadableDataDirectory(const std::string& dataDir) {
    struct stat info;
    if (::stat(dataDir.c_str(), &info) != 0)
        return "cannot read the data directory " + dataDir + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "the data directory " + dataDir + " is not a directory";
    if (::access(dataDir.c_str(), R_OK | X_OK) != 0)
        return "cannot read the data directory " + dataDir + ": " + std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> MakeDataDirectory(const std::string& dataDir) {
    // Each missing level in turn, as "mkdir -p" does.
    for (std::size_t slash = dataDir.find('/', 1); slash != std::string::npos;
         slash = dataDir.find('/', slash + 1)) {
        const std::string level = dataDir.substr(0, slash);
        // EEXIST is accepted even when a file holds the name; the check below catches that case.
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create the data directory " + dataDir + ": " + level + ": " +
                   std::strerror(errno);
    }
    if (!DataDirectoryExists(dataDir))
        return "the data directory " + dataDir + " is not a directory";
    return std::nullopt;
}

std::optional<std::string> BecomeDataDirectoryOwner(const std::string& dataDir) {
    struct stat info;
    // Only root changes identity, and not when stat fails or the directory belongs to root.
    if (::geteuid() != 0 || ::stat(dataDir.c_str(), &info) != 0 || info.st_uid == 0)
        return std::nullopt;
    // Groups and group id are dropped first, while the process is still root, since after setuid
    // it could no longer change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(info.st_gid) != 0 || ::setuid(info.st_uid) != 0)
        return "cannot act as the owner (uid " + std::to_string(info.st_uid) + ") of " + dataDir +
               ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace kestrune
