#pragma once
// How many online users come from each host. Each distinct host has one
// 16-byte record (the count and the host's text, shared with the user
// entries through the text pool), under an id that stays the same while
// users from it are online. Hosts are found through a flat open-addressed
// table of 8-byte slots (linear probing), so that counting a clone among
// 100,000 users touches one slot line, one host record and its text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "state/flat_slot_table.h"
#include "state/pooled_text.h"

namespace kestrune {

class HostCounts {
public:
    // Hosts are compared byte for byte, up to this many bytes.
    static constexpr std::size_t kKeyRoom = 64;

    HostCounts();
    // One more user from host (cut to kKeyRoom); returns the host's id.
    std::uint32_t Increment(const PooledText& host);
    // One user less from the host with this id (as Increment returned it).
    void Decrement(std::uint32_t id);
    std::size_t Count(std::string_view host) const;
    void Clear();

private:
    struct Host {
        std::uint32_t count = 0;  // 0: free, its id waits in free_
        std::uint32_t hash = 0;
        PooledText text;
    };
    // The slot whose value is host id + 1, or the empty one that ends the
    // probe sequence of host.
    std::size_t Probe(std::string_view host, std::uint32_t hash) const;

    FlatSlotTable table_;
    std::vector<Host> hosts_;  // by id
    std::vector<std::uint32_t> free_;
};

}  // namespace kestrune
