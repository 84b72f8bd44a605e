/*
 * Turns a user's host into the host part of a first access mask. A numeric-looking dotted address
 * keeps three parts plus ".*", a name of three or more labels keeps its last two behind "*.", and
 * other hosts stay whole.
 */
#include "services/nick/access_mask.h"

#include "store/text.h"

namespace kestrune {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool LooksLikeDottedAddress(const std::string& firstLabel, const std::string& remainder) {
    return !firstLabel.empty() && IsDigit(firstLabel.front()) && StrMatch("*.*.*", remainder) &&
           IsDigit(remainder.front()) && IsDigit(remainder.back());
}

}  // namespace

std::string AccessMaskHost(std::string_view host) {
    std::string remainder(host);
    if (CharPos('.', remainder) == 0) return remainder;
    const std::string firstLabel = SplitAt(remainder, '.');

    if (LooksLikeDottedAddress(firstLabel, remainder)) {
        std::string parts = remainder;
        const std::string second = SplitAt(parts, '.');
        const std::string third = SplitAt(parts, '.');
        return firstLabel + "." + second + "." + third + ".*";
    }
    if (CharPos('.', remainder) == 0) return std::string(host);

    std::string lastLabel;
    while (CharPos('.', remainder) != 0) lastLabel = SplitAt(remainder, '.');
    return "*." + lastLabel + "." + remainder;
}

}  // namespace kestrune
