#pragma once
// Tables printed to a terminal: stored text made safe to show, and columns
// lined up.
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// Stored bytes as UTF-8 (the bytes themselves when they are valid UTF-8,
// otherwise read as Latin-1), with control characters in caret notation
// ("^B" for bold) and C1 controls as "\x9B", so that a nick or memo can never
// send a terminal escape sequence.
std::string Printable(std::string_view stored);

class TextTable {
public:
    explicit TextTable(std::vector<std::string> header);
    void AddRow(std::vector<std::string> cells);
    bool empty() const { return rows_.size() == 1; }
    // Columns two blanks apart, each as wide as its widest cell; the last
    // column is not padded.
    std::string Format() const;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace kestrune
