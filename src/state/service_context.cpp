#include "state/service_context.h"

#include <algorithm>
#include <string>

namespace kestrune {

ServiceContext::ServiceContext(LineSocket& socket, Clock& clock, ServiceHost& host)
    : socket(socket), clock(clock), host(host),
      nicks(std::make_unique<NickStore>()),
      channels(std::make_unique<ChannelTable>()) {
    WriteSentinel(*nicks);
}

namespace {

// The first three words of a line, its prefix, command and target, say where
// it went without repeating what it said (a reply may echo a password). Cut
// short in case the words themselves are the long part.
std::string_view Heading(std::string_view text) {
    constexpr std::size_t kMostShown = 100;
    std::size_t end = std::string_view::npos;
    std::size_t from = 0;
    for (int word = 0; word < 3; ++word) {
        end = text.find(' ', from);
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return text.substr(0, std::min(end, kMostShown));
}

}  // namespace

void ServiceContext::SendLine(std::string_view text) {
    if (!socket.Connected()) return;
    // No server takes a longer line: some cut it, others drop the link. (It
    // is also what the 1024-byte send buffer of old versions let through.)
    if (text.size() > kMaxSentLine) {
        LogLine("A line of " + std::to_string(text.size()) + " bytes was not sent (a server takes " +
                std::to_string(kMaxSentLine) + " at most): " + std::string(Heading(text)));
        return;
    }
    socket.WriteLine(text);
    figures.CountSent(text.size());
    socket.Flush();
}

void ServiceContext::LogLine(std::string_view text) { log.LogLine(text, Now()); }

}  // namespace kestrune
