#include "state/pooled_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "state/flat_slot_table.h"

namespace kestrune {

// A record and its bytes in one allocation: the header, then length bytes.
struct PooledText::Record {
    std::uint32_t holders;
    std::uint32_t id;  // its place in the pool's table
    std::uint8_t length;

    char* Bytes() { return reinterpret_cast<char*>(this + 1); }
    std::string_view View() { return {Bytes(), length}; }
};

namespace {

using Record = PooledText::Record;

// Distinct texts by hash, through the same flat slot table as the nick and
// host indexes; slot values are record ids + 1.
class TextPool {
public:
    Record* Acquire(std::string_view text) {
        text = text.substr(0, PooledText::kRoom);
        if (text.empty()) return nullptr;
        const std::uint32_t hash = FlatSlotTable::Hash(text);
        const std::size_t at = table_.Probe(
            hash, [&](std::uint32_t value) { return records_[value - 1]->View() == text; });
        if (table_.ValueAt(at) != 0) {
            Record* record = records_[table_.ValueAt(at) - 1];
            ++record->holders;
            return record;
        }
        void* memory = std::malloc(sizeof(Record) + text.size());
        if (memory == nullptr) throw std::bad_alloc();
        Record* record = new (memory) Record{1, NewId(), static_cast<std::uint8_t>(text.size())};
        std::memcpy(record->Bytes(), text.data(), text.size());
        records_[record->id] = record;
        table_.Insert(record->id + 1, hash);
        return record;
    }

    void Release(Record* record) {
        if (record == nullptr || --record->holders != 0) return;
        const std::uint32_t value = record->id + 1;
        table_.EraseAt(table_.Probe(FlatSlotTable::Hash(record->View()),
                                    [value](std::uint32_t v) { return v == value; }));
        records_[record->id] = nullptr;
        freeIds_.push_back(record->id);
        record->~Record();
        std::free(record);
        // A pool emptied after a large network gives its tables back.
        if (freeIds_.size() == records_.size() && records_.size() > kKeptIds) Reset();
    }

    std::size_t DistinctCount() const { return records_.size() - freeIds_.size(); }

private:
    static constexpr std::size_t kKeptIds = 4096;

    std::uint32_t NewId() {
        if (freeIds_.empty()) {
            records_.push_back(nullptr);
            return static_cast<std::uint32_t>(records_.size() - 1);
        }
        const std::uint32_t id = freeIds_.back();
        freeIds_.pop_back();
        return id;
    }

    void Reset() {
        table_.Clear();
        std::vector<Record*>().swap(records_);
        std::vector<std::uint32_t>().swap(freeIds_);
    }

    FlatSlotTable table_;
    std::vector<Record*> records_;  // by id; nullptr while the id is free
    std::vector<std::uint32_t> freeIds_;
};

// Never destroyed: texts held by other objects of static lifetime may be let
// go after the end of main.
TextPool& Pool() {
    static TextPool* pool = new TextPool;
    return *pool;
}

}  // namespace

PooledText::PooledText(std::string_view text) : record_(Pool().Acquire(text)) {}

PooledText::PooledText(const PooledText& other) : record_(other.record_) {
    if (record_ != nullptr) ++record_->holders;
}

PooledText& PooledText::operator=(const PooledText& other) {
    if (other.record_ != nullptr) ++other.record_->holders;
    Pool().Release(record_);
    record_ = other.record_;
    return *this;
}

PooledText& PooledText::operator=(PooledText&& other) noexcept {
    if (this != &other) {
        Pool().Release(record_);
        record_ = other.record_;
        other.record_ = nullptr;
    }
    return *this;
}

PooledText& PooledText::operator=(std::string_view text) {
    Record* acquired = Pool().Acquire(text);
    Pool().Release(record_);
    record_ = acquired;
    return *this;
}

PooledText::~PooledText() { Pool().Release(record_); }

std::string_view PooledText::view() const {
    return record_ == nullptr ? std::string_view() : record_->View();
}

std::size_t PooledText::DistinctCount() { return Pool().DistinctCount(); }

}  // namespace kestrune
