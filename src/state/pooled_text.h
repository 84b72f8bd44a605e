#pragma once
// The texts of online users (user name, host, shown host, real name) held
// once per distinct value: a network's clones share a host, most clients
// send one of a few user names, and a shown host is its host until masked.
// A PooledText is the 4-byte handle of a shared, counted record in the
// process's text pool; it reads like a std::string_view, and the record is
// freed when its last holder lets go, so users coming and going leave nothing
// behind.
// The pool belongs to the one thread that runs the program's events.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrune {

class PooledText {
public:
    // Longest text a record holds; longer texts are cut.
    static constexpr std::size_t kRoom = 255;

    PooledText() = default;
    // The record of text, shared with every holder of an equal text.
    explicit PooledText(std::string_view text);
    // A record of its own for a text few others would share (a real name):
    // it costs no place in the pool's table and no lookup. Copies of it
    // still share it.
    static PooledText Unshared(std::string_view text);
    PooledText(const PooledText& other);
    PooledText(PooledText&& other) noexcept : handle_(other.handle_) { other.handle_ = 0; }
    PooledText& operator=(const PooledText& other);
    PooledText& operator=(PooledText&& other) noexcept;
    PooledText& operator=(std::string_view text);
    ~PooledText();

    std::string_view view() const;
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    bool empty() const { return view().empty(); }
    std::size_t size() const { return view().size(); }

    friend bool operator==(const PooledText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const PooledText& a, const PooledText& b) {
        return a.handle_ == b.handle_ || a.view() == b.view();
    }
    friend std::string operator+(std::string left, const PooledText& right) {
        return left.append(right.view());
    }
    friend std::string operator+(const PooledText& left, std::string_view right) {
        return left.str().append(right);
    }
    friend std::string operator+(const PooledText& left, const PooledText& right) {
        return left.str().append(right.view());
    }
    friend std::ostream& operator<<(std::ostream& out, const PooledText& text) {
        return out << text.view();
    }

    // Records held in the pool now, for tests and figures.
    static std::size_t RecordCount();

private:
    std::uint32_t handle_ = 0;  // 0: the empty text
};

}  // namespace kestrune
