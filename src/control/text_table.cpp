/*
 * Makes stored text printable on a terminal and lines up rows of cells in columns. The header is
 * stored as the first row, so its cell count sets how many column widths Format measures, in
 * characters counted from UTF-8 lead bytes.
 */
#include "control/text_table.h"

#include <algorithm>

#include "control/shown_text.h"

namespace kestrune {
namespace {

// Columns a UTF-8 text takes: one per character.
std::size_t Width(const std::string& text) {
    // Skips continuation bytes (10xxxxxx), so a two-byte "é" counts as one column; wide and
    // combining characters get no special width.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string Printable(std::string_view stored) {
    const std::string text = StoredTextAsUtf8(stored);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            out += '^';
            // XOR with 0x40 turns 0x02 into 'B' and 0x7F into '?', giving "^B" and "^?".
            out += static_cast<char>(byte ^ 0x40);
        } else if (byte == 0xC2 && next >= 0x80 && next < 0xA0) {
            // C1 controls (U+0080 to U+009F): 0x9B alone starts an escape
            // sequence on some terminals.
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[next >> 4];
            out += kHex[next & 0xF];
            // The second byte was written as hex, so it is consumed here.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TextTable::TextTable(std::vector<std::string> header) { rows_.push_back(std::move(header)); }

void TextTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

std::string TextTable::Format() const {
    std::vector<std::size_t> widths(rows_.front().size(), 0);
    for (const auto& row : rows_)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    std::string out;
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // A cell "ab" in a column 5 wide is followed by 5 - 2 + 2 = 5 blanks.
            if (c + 1 < row.size()) line.append(widths[c] - Width(row[c]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace kestrune
