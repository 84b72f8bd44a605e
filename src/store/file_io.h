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

}  // namespace kestrune
