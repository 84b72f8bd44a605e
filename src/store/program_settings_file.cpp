/*
 * Holds the settings file in memory as its non-empty lines, in file order. A caller reads it,
 * queries or changes named lines, then writes it back. A line belongs to a name when it starts
 * with the name followed by '='. Lines for other names pass through untouched.
 */
#include "store/program_settings_file.h"

#include "store/file_io.h"
#include "store/store_error.h"

namespace kestrune {

namespace {

std::string PathIn(const std::string& dataDir) { return dataDir + std::string(kProgramSettingsFile); }

bool IsLineOf(std::string_view line, std::string_view name) {
    // The size check leaves room for the '=' and stops a longer name that merely starts with this
    // one from matching: for name "sid", "sid=" and "sid=42" match but "sids=1" does not.
    return line.size() > name.size() && line.starts_with(name) && line[name.size()] == '=';
}

}  // namespace

ProgramSettingsFile ProgramSettingsFile::Read(const std::string& dataDir) {
    ProgramSettingsFile file;
    const std::string path = PathIn(dataDir);
    if (!FileExists(path)) return file;
    const std::string bytes = ReadWholeFile(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        // A line an editor ended with CR LF reads as the same setting.
        std::size_t last = end;
        if (last > start && bytes[last - 1] == '\r') --last;
        // Empty lines, including one that held only a CR, are dropped and never written back.
        if (last > start) file.lines_.push_back(bytes.substr(start, last - start));
        start = end + 1;
    }
    return file;
}

std::optional<std::string> ProgramSettingsFile::Value(std::string_view name) const {
    for (const std::string& line : lines_) {
        if (IsLineOf(line, name)) return line.substr(name.size() + 1);
    }
    return std::nullopt;
}

bool ProgramSettingsFile::Set(std::string_view name, std::optional<std::string_view> value) {
    std::vector<std::string> kept;
    std::size_t at = std::string::npos;
    for (const std::string& line : lines_) {
        if (!IsLineOf(line, name)) {
            kept.push_back(line);
        } else if (at == std::string::npos) {
            // Every line for the name is removed, and the new one takes the place of the first.
            // Example: a=1, sid=x, b=2, sid=y with sid set to z gives a=1, sid=z, b=2. With no
            // value, the sid lines simply go.
            at = kept.size();
        }
    }
    if (value) {
        const std::string line = std::string(name) + "=" + std::string(*value);
        kept.insert(at == std::string::npos ? kept.end() : kept.begin() + at, line);
    }
    const bool changed = kept != lines_;
    lines_ = std::move(kept);
    return changed;
}

void ProgramSettingsFile::Write(const std::string& dataDir) const {
    const std::string path = PathIn(dataDir);
    if (lines_.empty()) {
        if (!RemoveFile(path)) throw StoreError(path + ": cannot be removed");
        return;
    }
    std::string bytes;
    for (const std::string& line : lines_) bytes += line + "\n";
    WriteWholeFile(path, bytes);
}

}  // namespace kestrune
