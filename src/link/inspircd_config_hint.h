#pragma once
// The lines an InspIRCd 3 configuration needs for the services to link: a
// server port, the <link> block, the U-line and the modules the services
// use. Shown in the window and printed by the headless program.
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct InspircdHintFields {
    std::string_view serverHost;  // the IRC server the services connect to
    std::string_view port;
    std::string_view password;
    std::string_view servicesName;
    // What to show for this machine's address when the IRC server is elsewhere.
    std::string_view elsewhere = "<IP of this comp>";
};

std::vector<std::string> InspircdConfigLines(const InspircdHintFields& fields);

}  // namespace kestrune
