#include "net/line_buffers.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kestrune {

namespace {

// The first CR or LF; npos when there is none. Two memchr passes beat a
// byte-by-byte search for either.
std::size_t FindLineEnd(std::string_view text) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    const std::size_t scan = lf ? static_cast<const char*>(lf) - text.data() : text.size();
    const void* cr = std::memchr(text.data(), '\r', scan);
    if (cr) return static_cast<const char*>(cr) - text.data();
    return lf ? scan : std::string_view::npos;
}

// Once the queue has drained, a buffer grown by a burst this far is given
// back.
constexpr std::size_t kKeptCapacity = 64 * 1024;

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
    if (used_ == 0 && end != std::string_view::npos) {
        // The whole line lies in input: handed on where it is.
        if (part.empty()) return consumed;
        line = part;
        complete = true;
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

bool SendQueue::AppendLine(std::string_view text) {
    text = text.substr(0, FindLineEnd(text));
    const std::size_t size = text.size() + 2;
    if (bytes_.size() - head_ + size > limit_) {
        ++dropped_;
        return false;
    }
    if (head_ > 0 && bytes_.size() + size > bytes_.capacity()) {
        // Room at the front: move the pending bytes there instead of growing.
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back('\r');
    bytes_.push_back('\n');
    return true;
}

void SendQueue::Consume(std::size_t count) {
    head_ += std::min(count, bytes_.size() - head_);
    if (head_ < bytes_.size()) return;
    bytes_.clear();
    head_ = 0;
    if (bytes_.capacity() > kKeptCapacity) bytes_.shrink_to_fit();
}

void SendQueue::Clear() { Consume(bytes_.size()); }

std::size_t SendQueue::TakeDropped() { return std::exchange(dropped_, 0); }

}  // namespace kestrune
