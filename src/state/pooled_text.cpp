#include "state/pooled_text.h"

#include <cstring>

#include "state/flat_slot_table.h"
#include "state/text_arena.h"

namespace kestrune {
namespace {

// A record in the arena: the number of holders (4 bytes, its top bit set for
// a record the table does not know), the length (1 byte) and the text.
constexpr std::size_t kHeader = 5;
constexpr std::uint32_t kUnsharedBit = 0x80000000u;

// Distinct texts by hash, through the same flat slot table as the nick and
// host indexes; slot values are the records' arena handles.
class TextPool {
public:
    std::uint32_t Acquire(std::string_view text) {
        text = text.substr(0, PooledText::kRoom);
        if (text.empty()) return 0;
        const std::uint32_t hash = FlatSlotTable::Hash(text);
        const std::size_t at =
            table_.Probe(hash, [&](std::uint32_t handle) { return View(handle) == text; });
        if (std::uint32_t handle = table_.ValueAt(at); handle != 0) {
            SetHolders(handle, Holders(handle) + 1);
            return handle;
        }
        const std::uint32_t handle = NewRecord(text, 1);
        table_.Insert(handle, hash);
        return handle;
    }

    std::uint32_t AcquireUnshared(std::string_view text) {
        text = text.substr(0, PooledText::kRoom);
        return text.empty() ? 0 : NewRecord(text, kUnsharedBit | 1);
    }

    void Hold(std::uint32_t handle) {
        if (handle != 0) SetHolders(handle, Holders(handle) + 1);
    }

    void Release(std::uint32_t handle) {
        if (handle == 0) return;
        const std::uint32_t holders = Holders(handle) - 1;
        if ((holders & ~kUnsharedBit) != 0) return SetHolders(handle, holders);
        const std::string_view text = View(handle);
        if ((holders & kUnsharedBit) == 0) {
            table_.EraseAt(table_.Probe(FlatSlotTable::Hash(text),
                                        [handle](std::uint32_t value) { return value == handle; }));
        }
        arena_.Free(handle, kHeader + text.size());
        // A pool emptied after a large network gives its table back too.
        if (--records_ == 0) table_.Clear();
    }

    std::string_view View(std::uint32_t handle) const {
        const char* record = arena_.At(handle);
        return {record + kHeader, static_cast<unsigned char>(record[4])};
    }

    std::size_t RecordCount() const { return records_; }

private:
    std::uint32_t NewRecord(std::string_view text, std::uint32_t holders) {
        const std::uint32_t handle = arena_.Allocate(kHeader + text.size());
        char* record = arena_.At(handle);
        SetHolders(handle, holders);
        record[4] = static_cast<char>(text.size());
        std::memcpy(record + kHeader, text.data(), text.size());
        ++records_;
        return handle;
    }

    std::uint32_t Holders(std::uint32_t handle) const {
        std::uint32_t holders;
        std::memcpy(&holders, arena_.At(handle), sizeof holders);
        return holders;
    }
    void SetHolders(std::uint32_t handle, std::uint32_t holders) {
        std::memcpy(arena_.At(handle), &holders, sizeof holders);
    }

    FlatSlotTable table_;
    TextArena arena_;
    std::size_t records_ = 0;
};

// Never destroyed: texts held by other objects of static lifetime may be let
// go after the end of main.
TextPool& Pool() {
    static TextPool* pool = new TextPool;
    return *pool;
}

}  // namespace

PooledText::PooledText(std::string_view text) : handle_(Pool().Acquire(text)) {}

PooledText PooledText::Unshared(std::string_view text) {
    PooledText unshared;
    unshared.handle_ = Pool().AcquireUnshared(text);
    return unshared;
}

PooledText::PooledText(const PooledText& other) : handle_(other.handle_) { Pool().Hold(handle_); }

PooledText& PooledText::operator=(const PooledText& other) {
    Pool().Hold(other.handle_);
    Pool().Release(handle_);
    handle_ = other.handle_;
    return *this;
}

PooledText& PooledText::operator=(PooledText&& other) noexcept {
    if (this != &other) {
        Pool().Release(handle_);
        handle_ = other.handle_;
        other.handle_ = 0;
    }
    return *this;
}

PooledText& PooledText::operator=(std::string_view text) {
    const std::uint32_t acquired = Pool().Acquire(text);
    Pool().Release(handle_);
    handle_ = acquired;
    return *this;
}

PooledText::~PooledText() { Pool().Release(handle_); }

std::string_view PooledText::view() const {
    return handle_ == 0 ? std::string_view() : Pool().View(handle_);
}

std::size_t PooledText::RecordCount() { return Pool().RecordCount(); }

}  // namespace kestrune
