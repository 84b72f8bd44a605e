/*
 * Wraps each newline-separated line greedily at blanks, ending every output line, the last
 * included, with a newline.
 */
#include "control/text_wrap.h"

namespace kestrune {

std::string WrapText(std::string_view text, std::size_t width) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (line.size() > width) {
            std::size_t cut = line.rfind(' ', width);
            // With no usable blank within the width, the line breaks at the first blank past it,
            // keeping a long word whole.
            if (cut == std::string_view::npos || cut == 0) cut = line.find(' ', width);
            if (cut == std::string_view::npos) break;
            out.append(line.substr(0, cut));
            out += '\n';
            line.remove_prefix(cut + 1);
        }
        out.append(line);
        out += '\n';
    }
    return out;
}

}  // namespace kestrune
