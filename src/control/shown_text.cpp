/*
 * Validates UTF-8 strictly. Text that fails is re-encoded so that each byte becomes one Latin-1
 * character, and valid text is returned untouched.
 */
#include "control/shown_text.h"

namespace kestrune {

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // Stray continuation bytes 80 to BF, the overlong leads C0 and C1, and F5 to FF all
            // end here.
            return false;
        }
        // Fewer than extra bytes remain. For a lone C3 at the end, size minus i is 1, which is not
        // above 1.
        if (bytes.size() - i <= extra) return false;  // cut short
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and codes beyond Unicode.
        const char32_t least = extra == 2 ? 0x800 : extra == 3 ? 0x10000 : 0x80;
        // For example, E0 80 80 decodes to 0, which is below 0x800, and ED A0 80 decodes to the
        // surrogate 0xD800; both fail.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

std::string StoredTextAsUtf8(std::string_view stored) {
    if (IsValidUtf8(stored)) return std::string(stored);
    std::string out;
    out.reserve(stored.size() * 2);
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Each Latin-1 byte becomes two bytes, so 0xE9 becomes C3 A9; the reserve covers that
            // worst case.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace kestrune
