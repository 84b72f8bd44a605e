#pragma once
// What the OperServ commands that change the AutoKill, ignore and jupe lists
// share: the check that services.conf may take the change, and masks.
#include <cstdint>
#include <string>
#include <string_view>

#include "services/service_call.h"
#include "store/service_lists.h"

namespace kestrune {

// False, after telling the caller, while services.conf is not to be written
// over: a change now would hold in memory only and be gone at the next start
// while the caller was told it was made.
bool ListsWritable(const ServiceCall& call);

// A user@host mask split at its first '@'.
struct SplitMask {
    std::string user;
    std::string host;
    std::string Joined() const { return user + "@" + host; }
};

// False, after the address reply, when the mask has no '@'.
bool SplitAddress(const ServiceCall& call, std::string_view mask, SplitMask& split);

// False, after telling the caller, for a mask services.conf could not give
// back as it was added (an empty part, or a ':'): after the next start the
// entry would be another one, or gone.
bool StorableMask(const ServiceCall& call, const SplitMask& split);

// Word 1 of AUTOKILL and IGNORE: "list", a removal ("-<mask>") or an addition.
enum class ListWord { List, Remove, Add };
ListWord ClassifyListWord(std::string_view word);

// Removes an entry the way every list does: the last entry takes its place.
template <typename Entry>
void RemoveListEntry(OneBased<Entry, kListRoom>& list, std::uint8_t& count, std::size_t position) {
    list[position] = list[count];
    --count;
}

// The first position whose masks are exactly the split mask's; 0 when none.
template <typename Entry>
std::size_t FindMasks(const OneBased<Entry, kListRoom>& list, std::size_t count,
                      const SplitMask& split) {
    for (std::size_t p = 1; p <= count && p <= kListRoom; ++p) {
        if (list[p].HostMask == split.host && list[p].UserMask == split.user) return p;
    }
    return 0;
}

// "<heading>", "<p> : <UserMask>@<HostMask>" for each entry, "End of list.".
template <typename Entry>
void ReplyMaskList(const ServiceCall& call, std::string_view heading,
                   const OneBased<Entry, kListRoom>& list, std::size_t count) {
    call.Reply(heading);
    for (std::size_t p = 1; p <= count && p <= kListRoom; ++p) {
        call.Reply(std::to_string(p) + " : " + list[p].UserMask.str() + "@" + list[p].HostMask.str());
    }
    call.Reply("End of list.");
}

}  // namespace kestrune
