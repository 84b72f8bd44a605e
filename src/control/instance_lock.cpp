#include "control/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "control/data_directory.h"

namespace kestrune {
namespace {

// What the holder wrote: "<pid> <what it runs>", one line.
std::string ReadHolder(int fd) {
    char buffer[256];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(got));
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    return text;
}

std::string DescribeHolder(const std::string& written) {
    const std::size_t blank = written.find(' ');
    if (written.empty() || blank == 0) return "another process";
    if (blank == std::string::npos) return "process " + written;
    return "process " + written.substr(0, blank) + " (" + written.substr(blank + 1) + ")";
}

}  // namespace

InstanceLock::~InstanceLock() { ::close(fd_); }

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::string& dataDir,
                                                 const std::string& holder, std::string& error) {
    const std::string path = dataDir + kLockFileName;
    // Close-on-exec: a restart replaces the process, the lock goes with the
    // old image and the new one takes it again under the same process id.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int cause = errno;
        error = "cannot lock the data directory " + dataDir + ": " + path + ": " +
                std::strerror(cause);
        // Typically the program's own directory of an installed program.
        if (cause == EACCES || cause == EROFS)
            error += ". Set KESTRUNE_HOME to a directory this user can write";
        return nullptr;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            error = "the data directory " + dataDir + " is in use by Kestrune " +
                    DescribeHolder(ReadHolder(fd)) + ". Stop it first; nothing was changed.";
        } else {
            error = "cannot lock the data directory " + dataDir + ": " + path + ": " +
                    std::strerror(cause);
        }
        ::close(fd);
        return nullptr;
    }
    const std::string line = std::to_string(::getpid()) + " " + holder + "\n";
    // The line is only a hint for the next one refused; the flock is the
    // lock, so a failed write changes nothing.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, line.data(), line.size(), 0);
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

std::unique_ptr<InstanceLock> PrepareDataDirectory(const std::string& dataDir,
                                                   const std::string& holder, std::string& error) {
    if (const std::optional<std::string> problem = MakeDataDirectory(dataDir)) {
        error = *problem;
        return nullptr;
    }
    return InstanceLock::Take(dataDir, holder, error);
}

}  // namespace kestrune
