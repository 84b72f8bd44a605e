#pragma once
// What the program counts while it runs, for the status views: plain
// counters bumped in place where things happen. Nothing here allocates after
// construction (a failed save keeps its reason, which is no per-line cost),
// so counting costs a few additions per line.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/date_time.h"

namespace kestrune {

// The four services in the order the status views list them.
enum class CountedService : std::uint8_t { NickServ, ChanServ, MemoServ, OperServ };
inline constexpr std::size_t kCountedServices = 4;

// The command words each service answers (its own reply to anything else is
// "unknown command"). Words outside the list are counted together, so that
// what users type cannot grow the figures.
std::span<const std::string_view> CountedCommandWords(CountedService service);
std::string_view CountedServiceName(CountedService service);

// Commands handed to one service, by command word; the last slot holds the
// words outside its list.
class CommandCounts {
public:
    static constexpr std::size_t kMostWords = 32;

    CommandCounts() = default;
    explicit CommandCounts(CountedService service);

    void Count(std::string_view word);
    std::size_t WordCount() const { return words_.size(); }
    std::string_view Word(std::size_t i) const { return words_[i]; }
    std::uint64_t Times(std::size_t i) const { return times_[i]; }
    std::uint64_t OtherTimes() const { return times_[kMostWords]; }
    std::uint64_t Total() const;

private:
    std::span<const std::string_view> words_;
    std::array<std::uint64_t, kMostWords + 1> times_{};
};

struct ServiceFigures {
    ServiceFigures();

    // The uplink link, line by line; bytes include the CR LF of each line.
    std::uint64_t linesReceived = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t linesSent = 0;
    std::uint64_t bytesSent = 0;
    // Lines the full send queue could not take.
    std::uint64_t linesDropped = 0;

    // Messages to the services turned away before any service saw them.
    std::uint64_t refusedFlood = 0;
    std::uint64_t refusedIgnored = 0;
    std::uint64_t refusedNonOper = 0;
    std::array<CommandCounts, kCountedServices> commands;

    std::uint64_t enforcementKills = 0;
    std::uint64_t autoKillHits = 0;

    // Database saves (nicks.lst and chans.lst together).
    std::uint64_t savesDone = 0;
    std::uint64_t savesFailed = 0;
    DateTime lastSave = 0;          // 0: none in this run
    DateTime lastSaveFailure = 0;   // 0: none in this run
    std::string lastSaveError;

    // Links the uplink accepted, ERRORs that refused one, and opens that
    // failed to connect.
    std::uint64_t linksEstablished = 0;
    std::uint64_t linksRefused = 0;
    std::uint64_t connectFailures = 0;
    // The uplink's server name from its SERVER line.
    std::string uplinkName;
    // The server dialect of the link last opened ("classic", "inspircd3").
    std::string_view dialect = "classic";
    // When the link last changed state (see NoteLinkState), 0 before any.
    std::uint8_t linkState = 0;
    DateTime linkStateSince = 0;

    std::size_t peakUsers = 0;
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    void CountReceived(std::size_t lineBytes, std::size_t usersOnline) {
        ++linesReceived;
        bytesReceived += lineBytes + 2;
        if (usersOnline > peakUsers) peakUsers = usersOnline;
    }
    void CountSent(std::size_t lineBytes) {
        ++linesSent;
        bytesSent += lineBytes + 2;
    }
    void CountCommand(CountedService service, std::string_view word) {
        commands[static_cast<std::size_t>(service)].Count(word);
    }
    void CountSave(DateTime now) {
        ++savesDone;
        lastSave = now;
    }
    void CountSaveFailure(DateTime now, std::string_view why) {
        ++savesFailed;
        lastSaveFailure = now;
        lastSaveError.assign(why);
    }
    // Keeps the time of the last change of state (the link's states as
    // numbers; the status report names them).
    void NoteLinkState(std::uint8_t state, DateTime now) {
        if (state == linkState && linkStateSince != 0) return;
        linkState = state;
        linkStateSince = now;
    }
};

}  // namespace kestrune
