#pragma once
// The InspIRCd 3 dialect's inbound side: each received line is translated
// into the classic lines it means (users by nick, servers by name, with the
// dialect's knowledge of the network kept on the way), and those are read by
// the classic parser into events. A line can mean several: a channel burst
// joins many users.
#include <string>
#include <string_view>
#include <vector>

#include "link/classic_parser.h"
#include "link/inspircd_inbound.h"
#include "link/link_events.h"

namespace kestrune {

class InspircdLink;

class InspircdParser final : public LinkParser {
public:
    explicit InspircdParser(InspircdLink& link) : inbound_(link) {}
    void Parse(std::string_view line, LinkEvents& events) override;
    // Lines already in the classic form (the dialect's own answers).
    void ParseClassic(std::string_view line, LinkEvents& events) { classic_.Parse(line, events); }

private:
    InspircdInbound inbound_;
    ClassicParser classic_;
};

}  // namespace kestrune
