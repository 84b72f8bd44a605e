/*
 * Byte-wise text helpers shared across services: case-folded comparison and folding through
 * FoldByte, splitting the front word off a buffer in place, and '*' wildcard matching. The split
 * functions shorten their argument, so a caller loops and takes one word per call until the text
 * is empty. SameFolded and FoldCase first cut inputs to kShortTextMax bytes, so texts that differ
 * only after byte 255 fold and compare as equal.
 */
#include "store/text.h"

#include <algorithm>

namespace kestrune {

// FoldByte sets bit 0x20 on every byte, not only on letters, so pairs such as '[' and '{' or '@'
// and '`' also compare equal here.
bool SameFolded(std::string_view a, std::string_view b) {
    a = a.substr(0, kShortTextMax);
    b = b.substr(0, kShortTextMax);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldByte(static_cast<unsigned char>(a[i])) != FoldByte(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Returns a 1-based position, or 0 when c is absent; CharPos('@', "a@b") is 2.
std::size_t CharPos(char c, std::string_view text) {
    const std::size_t at = text.find(c);
    return at == std::string_view::npos ? 0 : at + 1;
}

// Cuts the first word and its separator from text: "a b c" returns "a" and leaves "b c". A leading
// or doubled separator yields an empty word.
std::string SplitAt(std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        std::string word = std::move(text);
        // A moved-from string is valid but its contents are unspecified, so it is cleared to leave
        // the caller an empty text.
        text.clear();
        return word;
    }
    std::string word = text.substr(0, at);
    text.erase(0, at + 1);
    return word;
}

std::string SplitWord(std::string& text) { return SplitAt(text, ' '); }

// The returned view points into the caller's buffer, which must outlive it.
std::string_view SplitWordView(std::string_view& text) {
    const std::size_t at = text.find(' ');
    if (at == std::string_view::npos) {
        const std::string_view word = text;
        text = {};
        return word;
    }
    const std::string_view word = text.substr(0, at);
    text.remove_prefix(at + 1);
    return word;
}

std::string FoldCase(std::string_view text) {
    text = text.substr(0, kShortTextMax);
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
    return folded;
}

// Only 'a'..'z' change, and unlike FoldCase the text is not cut to kShortTextMax.
std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// An empty pattern never matches, not even an empty subject. No piece is anchored to the end, so
// "abc" matches "abcdef" and "*.org" matches "a.org.x".
bool StrMatch(std::string_view pattern, std::string_view subject) {
    if (pattern.empty()) return false;
    // On views, without copies: each piece drops one leading star and runs to
    // the next; the subject is consumed through the first match of a piece.
    auto nextPiece = [](std::string_view& rest) {
        if (!rest.empty() && rest.front() == '*') rest.remove_prefix(1);
        const std::size_t star = rest.find('*');
        std::string_view piece = rest.substr(0, star);
        rest = star == std::string_view::npos ? std::string_view{} : rest.substr(star + 1);
        return piece;
    };
    std::string_view rest = pattern;
    // A pattern that does not start with '*' must have its first piece as a literal prefix of the
    // subject.
    if (rest.front() != '*') {
        const std::string_view prefix = nextPiece(rest);
        if (prefix.size() > subject.size() || subject.substr(0, prefix.size()) != prefix)
            return false;
    }
    if (rest.empty()) return true;
    if (rest.front() == '*') rest.remove_prefix(1);
    std::string_view remaining = subject;
    for (;;) {
        const std::string_view piece = nextPiece(rest);
        // Doubled stars such as "a**b" give empty pieces, which are skipped.
        if (!piece.empty()) {
            const std::size_t at = remaining.find(piece);
            if (at == std::string_view::npos) return false;
            remaining.remove_prefix(at + piece.size());
        }
        if (rest.empty()) return true;
    }
}

}  // namespace kestrune
