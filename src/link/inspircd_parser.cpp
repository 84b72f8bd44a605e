#include "link/inspircd_parser.h"

namespace kestrune {

void InspircdParser::Parse(std::string_view line, LinkEvents& events) {
    // One line can mean several (a channel burst joins many users); each
    // event's texts point into its own translated line.
    std::vector<std::string> lines;
    inbound_.Translate(line, lines);
    for (const std::string& classic : lines) classic_.Parse(classic, events);
}

}  // namespace kestrune
