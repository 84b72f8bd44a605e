#pragma once
// One line of InspIRCd's server protocol cut into its parts: an optional
// tag block (skipped: the services read no tags), an optional source (a SID
// or a UID, without its ':'), the command word as sent, and the parameters,
// the last of which may be a trailing text that holds blanks.
#include <string_view>
#include <vector>

namespace kestrune {

struct WireLine {
    std::string_view source;
    std::string_view command;
    std::vector<std::string_view> params;

    // Parameter i, or an empty text past the end: a short line reads as one
    // with empty fields, never out of bounds.
    std::string_view Param(std::size_t i) const { return i < params.size() ? params[i] : std::string_view{}; }
};

// Views point into line. A line with no command word (empty, blanks only, a
// lone source or tag block) gives false.
bool ParseWireLine(std::string_view line, WireLine& out);

// Whether a channel mode letter takes a parameter on InspIRCd: the prefix
// modes, bans and the key in both directions, the limit only when set.
bool ModeTakesParameter(char letter, bool adding);

}  // namespace kestrune
