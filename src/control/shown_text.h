#pragma once
// Stored text as the administrator's terminal and tools show it. The store
// keeps the bytes a client sent; clients today send UTF-8, older ones a
// single-byte charset. Bytes that are valid UTF-8 are shown as UTF-8, any
// other text is read as Latin-1, where every byte is a character. The stored
// bytes are never changed.
#include <string>
#include <string_view>

namespace kestrune {

bool IsValidUtf8(std::string_view bytes);
// The text as UTF-8 (see above).
std::string StoredTextAsUtf8(std::string_view stored);

}  // namespace kestrune
