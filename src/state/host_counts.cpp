/*
 * Counts online users per host, keyed on at most kKeyRoom bytes. The flat slot table maps a host's
 * hash to its record id plus 1, since 0 marks an empty slot. Records live in hosts_ by id, and an
 * id freed when its count drops to zero is reused from free_. Callers keep the id Increment
 * returns, because Decrement takes that id rather than the host.
 */
#include "state/host_counts.h"

namespace kestrune {

HostCounts::HostCounts() { Clear(); }

void HostCounts::Clear() {
    table_.Clear();
    hosts_.clear();
    free_.clear();
}

std::size_t HostCounts::Probe(std::string_view host, std::uint32_t hash) const {
    return table_.Probe(hash, [&](std::uint32_t value) { return hosts_[value - 1].text == host; });
}

std::uint32_t HostCounts::Increment(const PooledText& text) {
    const std::string_view host = text.view().substr(0, kKeyRoom);
    const std::uint32_t hash = FlatSlotTable::Hash(host);
    const std::size_t at = Probe(host, hash);
    if (table_.ValueAt(at) != 0) {
        const std::uint32_t id = table_.ValueAt(at) - 1;
        ++hosts_[id].count;
        return id;
    }
    std::uint32_t id;
    if (free_.empty()) {
        id = static_cast<std::uint32_t>(hosts_.size());
        hosts_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    Host& record = hosts_[id];
    record.count = 1;
    record.hash = hash;
    // When the host was not cut, the caller's pooled record is shared; otherwise a new pooled
    // record holds the cut text.
    record.text = host.size() == text.size() ? text : PooledText(host);
    table_.Insert(id + 1, hash);
    return id;
}

std::size_t HostCounts::Count(std::string_view host) const {
    host = host.substr(0, kKeyRoom);
    const std::uint32_t value = table_.ValueAt(Probe(host, FlatSlotTable::Hash(host)));
    return value == 0 ? 0 : hosts_[value - 1].count;
}

// A host whose count reaches 0 leaves the table; its id waits for reuse.
void HostCounts::Decrement(std::uint32_t id) {
    if (id >= hosts_.size() || hosts_[id].count == 0 || --hosts_[id].count != 0) return;
    free_.push_back(id);
    hosts_[id].text = PooledText();
    // The record keeps its hash, so the slot is found by comparing values with id + 1, without the
    // text that was just released.
    table_.EraseAt(table_.Probe(hosts_[id].hash, [id](std::uint32_t value) { return value == id + 1; }));
}

}  // namespace kestrune
