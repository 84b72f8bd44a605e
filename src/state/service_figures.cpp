/*
 * Counts, for each of the four services, how often each of its command words was handed to it.
 * Each service gets a fixed word list; CommandCounts keeps a view of that list and one counter per
 * word plus a shared slot for anything else, so counting only bumps existing slots. ServiceFigures
 * builds the four counters in enum order at construction.
 */
#include "state/service_figures.h"

namespace kestrune {

namespace {

// The words of each service's command table, and the few it answers before
// its table (MemoServ's help, OperServ's strmatch).
constexpr std::string_view kNickServWords[] = {
    "register", "identify", "id", "sidentify", "drop", "access", "ghost", "recover",
    "release", "info", "acc", "set", "stats", "getpass", "override", "banish", "help",
};
constexpr std::string_view kChanServWords[] = {
    "register", "identify", "id", "drop", "info", "aop", "avoice", "sop", "cofounder",
    "akick", "invite", "op", "deop", "mode", "unmode", "acc", "mkick", "unban", "stats",
    "set", "getpass", "override", "banish", "help",
};
constexpr std::string_view kMemoServWords[] = {
    "send", "list", "read", "del", "purge", "recall", "forward", "ignoreall", "help",
};
constexpr std::string_view kOperServWords[] = {
    "help", "uptime", "staff", "global", "broad", "mkill", "clone", "mkick", "invite",
    "mode", "unmode", "autokill", "akill", "rakill", "noexpire", "ignore", "unignore",
    "jupe", "servop", "raw", "servadm", "shutdown", "restart", "die", "strmatch",
};

// These checks keep slot kMostWords free in every counter, so it can only ever hold words outside
// the list.
static_assert(std::size(kNickServWords) <= CommandCounts::kMostWords);
static_assert(std::size(kChanServWords) <= CommandCounts::kMostWords);
static_assert(std::size(kMemoServWords) <= CommandCounts::kMostWords);
static_assert(std::size(kOperServWords) <= CommandCounts::kMostWords);

}  // namespace

// The spans view static arrays, so a CommandCounts may keep one for the whole run.
std::span<const std::string_view> CountedCommandWords(CountedService service) {
    switch (service) {
    case CountedService::NickServ: return kNickServWords;
    case CountedService::ChanServ: return kChanServWords;
    case CountedService::MemoServ: return kMemoServWords;
    case CountedService::OperServ: return kOperServWords;
    }
    // Reached only for a value outside the four enumerators, giving an empty list whose every word
    // counts as other.
    return {};
}

// The services' own names, not the configured nicks: a monitoring system
// keeps its series when the network renames a service client.
std::string_view CountedServiceName(CountedService service) {
    switch (service) {
    case CountedService::NickServ: return "NickServ";
    case CountedService::ChanServ: return "ChanServ";
    case CountedService::MemoServ: return "MemoServ";
    case CountedService::OperServ: return "OperServ";
    }
    return {};
}

CommandCounts::CommandCounts(CountedService service) : words_(CountedCommandWords(service)) {}

// The comparison is exact, byte for byte, so a word counts under its slot only when passed in the
// same form as in the list.
void CommandCounts::Count(std::string_view word) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (words_[i] == word) {
            ++times_[i];
            return;
        }
    }
    // Example: NickServ has 17 words, so "foo" adds to times_[32], while slots 17 to 31 stay 0.
    ++times_[kMostWords];
}

// The sum includes the other-words slot; unused slots add nothing because they stay 0.
std::uint64_t CommandCounts::Total() const {
    std::uint64_t total = 0;
    for (const std::uint64_t times : times_) total += times;
    return total;
}

// Built in enum order, so CountCommand's cast of the service to an index reaches that service's
// own counter.
ServiceFigures::ServiceFigures()
    : commands{CommandCounts(CountedService::NickServ), CommandCounts(CountedService::ChanServ),
               CommandCounts(CountedService::MemoServ), CommandCounts(CountedService::OperServ)} {}

}  // namespace kestrune
