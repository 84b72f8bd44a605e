#include "state/service_context.h"

namespace kestrune {

ServiceContext::ServiceContext(LineSocket& socket, Clock& clock, ServiceHost& host)
    : socket(socket), clock(clock), host(host),
      nicks(std::make_unique<NickStore>()),
      channels(std::make_unique<ChannelTable>()) {
    WriteSentinel(*nicks);
}

void ServiceContext::SendLine(std::string_view text) {
    if (!socket.Connected()) return;
    socket.WriteLine(text);
    figures.CountSent(text.size());
    socket.Flush();
}

void ServiceContext::LogLine(std::string_view text) { log.LogLine(text, Now()); }

}  // namespace kestrune
