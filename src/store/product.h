#pragma once
// The program's name and version, as every caption, reply and log line shows
// them. The version is the build's project version.
#include <string_view>

#include "kestrune_version.h"

namespace kestrune {

// Message boxes, the application name, the default server description.
inline constexpr std::string_view kApplicationTitle = "Kestrune IRC Services";
// "Kestrune3.1.1": the log's start line, the VERSION reply, window captions.
#define KESTRUNE_PROGRAM_VERSION "Kestrune" KESTRUNE_VERSION
inline constexpr std::string_view kProgramVersion = KESTRUNE_PROGRAM_VERSION;

}  // namespace kestrune
