#pragma once
// The ids an InspIRCd network names servers and users by: a server id (SID)
// is a digit and two letters or digits; a user id (UID) is its server's SID
// and six more letters or digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrune {

// A SID as InspIRCd accepts it: a digit, then two capital letters or digits.
bool ValidSid(std::string_view sid);

// Whether id names a user (nine characters) rather than a server (three).
bool IsUid(std::string_view id);

// The UIDs of the clients the services introduce, in order: <sid>AAAAAA,
// <sid>AAAAAB, ... Each introduction takes a new one, so a reintroduced
// enforcer is never taken for the user who held the nick before.
class UidSequence {
public:
    explicit UidSequence(std::string sid) : sid_(std::move(sid)) {}
    std::string Next();
    void Reset() { count_ = 0; }

private:
    std::string sid_;
    std::uint64_t count_ = 0;
};

}  // namespace kestrune
