/*
 * Thin POSIX wrappers for whole-file reads and writes. Every failure goes through Fail as a
 * StoreError holding the strerror text. WriteWholeFile chains WriteTemporaryFile, a rename and
 * SyncDirectory. Commits that place several files call those steps one by one.
 */
#include "store/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/store_error.h"

namespace kestrune {

namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
    throw StoreError(std::string(what) + " " + path + ": " + std::strerror(error));
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The directory keeps its trailing slash, and a bare name yields ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted write is retried, and a partial write loops on the rest.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot read", path, errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // errno is saved before close can change it.
            const int error = errno;
            ::close(fd);
            Fail("Cannot read", path, error);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// The rename itself is on disk only once the directory is.
void SyncDirectory(const std::string& path) {
    const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Neither an open failure nor an fsync failure here is turned into an exception.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string WriteTemporaryFile(const std::string& path, std::string_view bytes) {
    // The files hold passwords: a new one is for the owner only, and a file
    // the operator has given other permissions keeps them across the rename.
    mode_t mode = 0600;
    struct stat existing;
    // An existing target's permission bits, special bits included, are carried to the temporary.
    if (::stat(path.c_str(), &existing) == 0) mode = existing.st_mode & 07777;

    const std::string temporary = path + ".tmp";
    // The file is created owner-only before fchmod sets the final mode, and O_TRUNC discards a
    // leftover temporary.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("Cannot write", temporary, errno);
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        // The message names the target, not the temporary.
        Fail("Cannot write", path, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot write", path, error);
    }
    return temporary;
}

void CreateEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("Cannot write", path, errno);
    // Only the file's contents are flushed; its name reaches disk through SyncDirectory.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail("Cannot write", path, error);
    }
    ::close(fd);
}

void RenameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot write", to, errno);
}

bool RemoveFile(const std::string& path) {
    // A name already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = WriteTemporaryFile(path, bytes);
    // On failure the temporary is removed and path keeps its old contents.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot write", path, error);
    }
    SyncDirectory(path);
}

}  // namespace kestrune
