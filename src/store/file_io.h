#pragma once
// Whole-file reads and crash-safe whole-file writes in the data directory.
#include <string>
#include <string_view>

namespace kestrune {

bool FileExists(const std::string& path);
// The whole file. Throws StoreError naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes a temporary file beside path, flushes it to disk and renames it over
// path, so a crash leaves either the old file or the new one, never a mix.
// Throws StoreError naming the file when any step fails; path is then as it
// was.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The steps of such a write, for files that are put in place together.
// Writes bytes to path + ".tmp", flushed to disk, with the permissions path
// has (the owner's alone for a new file); returns the temporary's path.
// Throws StoreError, the temporary removed, when a step fails.
std::string WriteTemporaryFile(const std::string& path, std::string_view bytes);
// An empty file, on disk once this returns (with SyncDirectory). Throws
// StoreError.
void CreateEmptyFile(const std::string& path);
// Throws StoreError naming to.
void RenameFile(const std::string& from, const std::string& to);
// True when path is gone (or never was).
bool RemoveFile(const std::string& path);
// New, renamed and removed names in the directory of path are on disk once
// this returns (as far as the system lets it tell).
void SyncDirectory(const std::string& path);

}  // namespace kestrune
