/*
 * Checks server and user ids, and counts out the services' user ids by writing a counter in base
 * 36 into the places after the SID.
 */
#include "link/inspircd_ids.h"

namespace kestrune {
namespace {

bool IsUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The 36 characters of an id's counting positions, in InspIRCd's order.
constexpr std::string_view kIdDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

bool ValidSid(std::string_view sid) {
    return sid.size() == 3 && sid[0] >= '0' && sid[0] <= '9' && IsUpperOrDigit(sid[1]) &&
           IsUpperOrDigit(sid[2]);
}

bool IsUid(std::string_view id) { return id.size() == 9 && id[0] >= '0' && id[0] <= '9'; }

std::string UidSequence::Next() {
    std::string uid = sid_ + "AAAAAA";
    std::uint64_t n = count_++;
    // Fills from the rightmost place and stops once the count is used up. For example, count 37
    // (1*36 + 1) gives <sid>AAAABB.
    for (std::size_t i = uid.size(); i > sid_.size() && n > 0; --i) {
        uid[i - 1] = kIdDigits[n % kIdDigits.size()];
        n /= kIdDigits.size();
    }
    return uid;
}

}  // namespace kestrune
