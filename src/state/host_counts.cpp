#include "state/host_counts.h"

#include <cstring>
#include <functional>

namespace kestrune {
namespace {

constexpr std::size_t kInitialSlots = 1024;

}  // namespace

bool HostCounts::Slot::Holds(std::uint32_t h, std::string_view k) const {
    return hash == h && length == k.size() && std::memcmp(key, k.data(), k.size()) == 0;
}

HostCounts::HostCounts() { Clear(); }

void HostCounts::Clear() {
    slots_.assign(kInitialSlots, Slot{});
    mask_ = kInitialSlots - 1;
    used_ = 0;
}

std::uint32_t HostCounts::Hash(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

std::size_t HostCounts::Probe(std::string_view host, std::uint32_t hash) const {
    std::size_t at = Home(hash);
    while (slots_[at].count != 0 && !slots_[at].Holds(hash, host)) at = Next(at);
    return at;
}

void HostCounts::Increment(std::string_view host) {
    host = host.substr(0, kKeyRoom);
    const std::uint32_t hash = Hash(host);
    std::size_t at = Probe(host, hash);
    if (slots_[at].count == 0) {
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
            at = Probe(host, hash);
        }
        Slot& slot = slots_[at];
        slot.hash = hash;
        slot.length = static_cast<std::uint8_t>(host.size());
        std::memcpy(slot.key, host.data(), host.size());
        ++used_;
    }
    ++slots_[at].count;
}

std::size_t HostCounts::Count(std::string_view host) const {
    host = host.substr(0, kKeyRoom);
    return slots_[Probe(host, Hash(host))].count;
}

// A host whose count reaches 0 leaves the table; the slots after it that
// would no longer be reached from their home slot move back into the gap.
void HostCounts::Decrement(std::string_view host) {
    host = host.substr(0, kKeyRoom);
    std::size_t gap = Probe(host, Hash(host));
    if (slots_[gap].count == 0 || --slots_[gap].count != 0) return;
    --used_;
    for (std::size_t at = Next(gap); slots_[at].count != 0; at = Next(at)) {
        const std::size_t home = Home(slots_[at].hash);
        const bool reachable = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (reachable) continue;
        slots_[gap] = slots_[at];
        slots_[at].count = 0;
        gap = at;
    }
}

void HostCounts::Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.count == 0) continue;
        std::size_t at = Home(slot.hash);
        while (slots_[at].count != 0) at = Next(at);
        slots_[at] = slot;
    }
}

}  // namespace kestrune
