#pragma once
// The InspIRCd 3 dialect, inbound: each line of the uplink becomes the
// lines of the classic form the dispatcher reads (users named by nick,
// servers by name), and what the dialect must know of the network (UIDs,
// SIDs, channel times, members, bans) is kept on the way. Lines the
// services have no use for give nothing.
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class InspircdLink;
struct WireLine;

class InspircdInbound {
public:
    explicit InspircdInbound(InspircdLink& link) : link_(link) {}

    // Appends the classic lines for line to out.
    void Translate(std::string_view line, std::vector<std::string>& out);

private:
    // The name of a source: a user's nick, a server's name.
    std::string SourceName(std::string_view id) const;
    void Introduce(const WireLine& wire, std::vector<std::string>& out);
    void ChannelJoin(const WireLine& wire, std::vector<std::string>& out);
    void ChannelMode(const WireLine& wire, std::size_t modesAt, std::vector<std::string>& out);
    void Topic(const WireLine& wire, std::vector<std::string>& out);

    InspircdLink& link_;
};

}  // namespace kestrune
