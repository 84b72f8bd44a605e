#pragma once
// One Kestrune per data directory. The running program (window or headless)
// and every command that writes hold an exclusive flock on kestrune.lock in
// the data directory; the file names the process holding it. The kernel
// drops the lock when that process ends, however it ends, so a lock left by
// a killed process never blocks the next start.
#include <memory>
#include <string>

namespace kestrune {

inline constexpr const char* kLockFileName = "kestrune.lock";

class InstanceLock {
public:
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // Takes the lock for this process; holder says what it runs ("kestrune
    // --headless", "kestrune config set"). Returns null and sets error to a
    // message naming the directory and the process that holds it.
    static std::unique_ptr<InstanceLock> Take(const std::string& dataDir,
                                              const std::string& holder, std::string& error);

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace kestrune

namespace kestrune {

// For everything that writes into the data directory: creates the directory
// when it is missing, then takes the lock. Returns null and sets error when
// either cannot be done.
std::unique_ptr<InstanceLock> PrepareDataDirectory(const std::string& dataDir,
                                                   const std::string& holder, std::string& error);

}  // namespace kestrune
