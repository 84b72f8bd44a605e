#pragma once
// Files for tests: a temporary data directory and whole-file reads and writes.
// Plain C++, so the store's tests need nothing of the engine.
#include <string>
#include <string_view>

namespace kestrune::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // With a trailing separator, as the engine expects.
    const std::string& path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace kestrune::testing
