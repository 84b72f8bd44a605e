#pragma once
// kestrune.conf: the program's settings that services.ni has no room for.
// services.ni has a fixed size and layout that earlier versions must keep
// reading, so these live in a file of their own beside it; a data directory
// that sets none of them has no kestrune.conf at all, and its other files
// stay byte for byte as they were.
//
// One "<name>=<value>" line per setting, LF-terminated (a CR before the LF
// is read as part of the line end and not written back). Lines this version
// does not know are kept as they are, so that a setting of a later version
// survives a save by an earlier one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

inline constexpr std::string_view kProgramSettingsFile = "kestrune.conf";

class ProgramSettingsFile {
public:
    // The file in dataDir; no lines when there is none. Throws StoreError
    // when it exists and cannot be read.
    static ProgramSettingsFile Read(const std::string& dataDir);

    // The value of the first line for name, or nothing.
    std::optional<std::string> Value(std::string_view name) const;
    // Puts name's line in place of the old one (or last); nothing removes it.
    // Returns whether the lines changed.
    bool Set(std::string_view name, std::optional<std::string_view> value);
    // Writes the lines back to the file in dataDir, or removes it when none
    // is left. Throws StoreError when the file cannot be written.
    void Write(const std::string& dataDir) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace kestrune
