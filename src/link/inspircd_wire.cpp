/*
 * Splits a server protocol line into views over the input. A leading tag block is skipped, a ':'
 * word becomes the source, and the next word becomes the command. After that, words become
 * parameters until one starting with ':' takes the rest of the line, blanks included.
 */
#include "link/inspircd_wire.h"

namespace kestrune {
namespace {

// The next blank-separated word of rest, consumed; runs of blanks count as
// one separator.
std::string_view NextWord(std::string_view& rest) {
    // When only blanks are left, rest is emptied and an empty word is returned.
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    // rest keeps the blank after the word, and the next call skips it.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

}  // namespace

bool ParseWireLine(std::string_view line, WireLine& out) {
    out.source = {};
    out.command = {};
    out.params.clear();
    std::string_view rest = line;
    std::string_view word = NextWord(rest);
    // Only one tag block is skipped.
    if (!word.empty() && word.front() == '@') word = NextWord(rest);
    if (!word.empty() && word.front() == ':') {
        out.source = word.substr(1);
        word = NextWord(rest);
    }
    // For example, a lone ":42A" sets the source but leaves no command, so it gives false.
    if (word.empty()) return false;
    out.command = word;
    while (true) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        if (rest[start] == ':') {
            // For "PRIVMSG #c :hi there" the params are "#c" and "hi there". A lone ':' gives an
            // empty last parameter.
            out.params.push_back(rest.substr(start + 1));
            break;
        }
        out.params.push_back(NextWord(rest));
    }
    return true;
}

bool ModeTakesParameter(char letter, bool adding) {
    // "+l 10" takes a parameter, but "-l" takes none.
    return letter == 'o' || letter == 'v' || letter == 'b' || letter == 'k' || (letter == 'l' && adding);
}

}  // namespace kestrune
