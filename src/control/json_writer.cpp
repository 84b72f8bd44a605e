/*
 * Builds JSON text in one string as calls arrive. Open, Key and each value writer first call
 * Separate, which adds the comma and a newline with two spaces per depth, and Close steps back
 * out. Key sets afterKey_ so the next value stays on the key's line, and Take hands the text over.
 * For example, Open('{'), Key("a"), Number(1), Close('}') gives "{\n  \"a\": 1\n}".
 */
#include "control/json_writer.h"

#include <cmath>
#include <cstdio>

#include "control/shown_text.h"

namespace kestrune {

void JsonWriter::Open(char bracket) {
    Separate();
    out_ += bracket;
    ++depth_;
    first_ = true;
}

// Depth drops before indenting, so the bracket lines up with its opener. An empty container still
// has first_ set, so it stays "[]" on one line.
void JsonWriter::Close(char bracket) {
    --depth_;
    if (!first_) Indent();
    out_ += bracket;
    first_ = false;
}

void JsonWriter::Key(std::string_view key) {
    Separate();
    String(key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Text(std::string_view stored) {
    Separate();
    String(stored);
}

void JsonWriter::Signed(std::int64_t value) {
    Separate();
    out_ += std::to_string(value);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    Separate();
    out_ += std::to_string(value);
}

void JsonWriter::Decimal(double value) {
    if (!std::isfinite(value)) return Null();
    Separate();
    char text[48];
    // Always three decimals, so 2.5 becomes "2.500".
    std::snprintf(text, sizeof text, "%.3f", value);
    out_ += text;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
}

void JsonWriter::Date(DateTime when) {
    // Zero is the never-set value and writes null, as any non-finite value does.
    if (when == 0 || !std::isfinite(when)) return Null();
    const CivilTime t = FromDateTime(when);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    Text(text);
}

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) out_ += ',';
    if (depth_ > 0) Indent();
    first_ = false;
}

void JsonWriter::Indent() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void JsonWriter::String(std::string_view stored) {
    out_ += '"';
    for (const char c : StoredTextAsUtf8(stored)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out_ += escape;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

}  // namespace kestrune
