#include "state/host_counts.h"

#include <cstring>
#include <functional>

namespace kestrune {
namespace {

constexpr std::size_t kInitialSlots = 1024;

}  // namespace

bool HostCounts::Host::Is(std::uint32_t h, std::string_view k) const {
    return hash == h && length == k.size() && std::memcmp(bytes, k.data(), k.size()) == 0;
}

HostCounts::HostCounts() { Clear(); }

void HostCounts::Clear() {
    slots_.assign(kInitialSlots, Slot{});
    mask_ = kInitialSlots - 1;
    hosts_.clear();
    free_.clear();
}

std::uint32_t HostCounts::Hash(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

std::size_t HostCounts::Probe(std::string_view host, std::uint32_t hash) const {
    std::size_t at = Home(hash);
    for (; slots_[at].host != 0; at = Next(at)) {
        if (slots_[at].hash == hash && hosts_[slots_[at].host - 1].Is(hash, host)) break;
    }
    return at;
}

void HostCounts::Place(Slot slot) {
    std::size_t at = Home(slot.hash);
    while (slots_[at].host != 0) at = Next(at);
    slots_[at] = slot;
}

std::uint32_t HostCounts::Increment(std::string_view host) {
    host = host.substr(0, kKeyRoom);
    const std::uint32_t hash = Hash(host);
    const std::size_t at = Probe(host, hash);
    if (slots_[at].host != 0) {
        const std::uint32_t id = slots_[at].host - 1;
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
    record.length = static_cast<std::uint8_t>(host.size());
    std::memcpy(record.bytes, host.data(), host.size());
    // Half the slots at most in use, so that probe sequences stay short.
    if ((hosts_.size() - free_.size()) * 2 > slots_.size()) {
        Grow();  // places the new host with the others
    } else {
        slots_[at] = Slot{id + 1, hash};
    }
    return id;
}

std::size_t HostCounts::Count(std::string_view host) const {
    host = host.substr(0, kKeyRoom);
    const Slot& slot = slots_[Probe(host, Hash(host))];
    return slot.host == 0 ? 0 : hosts_[slot.host - 1].count;
}

// A host whose count reaches 0 leaves the table; the slots after it that
// would no longer be reached from their home slot move back into the gap.
void HostCounts::Decrement(std::uint32_t id) {
    if (id >= hosts_.size() || hosts_[id].count == 0 || --hosts_[id].count != 0) return;
    free_.push_back(id);
    std::size_t gap = Home(hosts_[id].hash);
    while (slots_[gap].host != id + 1) gap = Next(gap);
    slots_[gap].host = 0;
    for (std::size_t at = Next(gap); slots_[at].host != 0; at = Next(at)) {
        const std::size_t home = Home(slots_[at].hash);
        const bool reachable = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (reachable) continue;
        slots_[gap] = slots_[at];
        slots_[at].host = 0;
        gap = at;
    }
}

void HostCounts::Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (std::uint32_t id = 0; id < hosts_.size(); ++id) {
        if (hosts_[id].count != 0) Place(Slot{id + 1, hosts_[id].hash});
    }
}

}  // namespace kestrune
