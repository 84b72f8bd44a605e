#include "net/line_buffers.h"

#include <algorithm>
#include <cstring>

namespace kestrune {

namespace {

std::size_t FindLineEnd(std::string_view text) { return text.find_first_of("\r\n"); }

}  // namespace

std::size_t ReceiveBuffer::Take(std::string_view input, std::string_view& line, bool& complete) {
    complete = false;
    const std::size_t end = FindLineEnd(input);
    const std::string_view part = input.substr(0, end);
    const std::size_t consumed = end == std::string_view::npos ? input.size() : end + 1;

    if (discarding_) {
        if (end != std::string_view::npos) discarding_ = false;
        return consumed;
    }
    if (used_ + part.size() > kMaxLine) {
        // Too long to hold: the whole line goes, including what was held.
        used_ = 0;
        discarding_ = end == std::string_view::npos;
        return consumed;
    }
    std::memcpy(bytes_.data() + used_, part.data(), part.size());
    used_ += part.size();
    if (end == std::string_view::npos || used_ == 0) return consumed;

    line = std::string_view(bytes_.data(), used_);
    complete = true;
    used_ = 0;  // the bytes stay readable until the next call writes over them
    return consumed;
}

void ReceiveBuffer::Clear() {
    used_ = 0;
    discarding_ = false;
}

bool SendBuffer::AppendLine(std::string_view text) {
    text = text.substr(0, FindLineEnd(text));
    if (kSize - used_ < text.size() + 2) return false;
    std::memcpy(bytes_.data() + used_, text.data(), text.size());
    used_ += text.size();
    bytes_[used_++] = '\r';
    bytes_[used_++] = '\n';
    return true;
}

void SendBuffer::Consume(std::size_t count) {
    count = std::min(count, used_);
    std::memmove(bytes_.data(), bytes_.data() + count, used_ - count);
    used_ -= count;
}

}  // namespace kestrune
