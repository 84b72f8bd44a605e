/*
 * Wires the engine to its socket, console, clock and process control, registers it as the socket's
 * event receiver for its whole life, and sends each protocol line singly and flushed at once.
 */
#include "link/engine.h"

#include <utility>

namespace kestrune {

Engine::Engine(LineSocket& socket, Console& console, Clock& clock, ProcessControl& process,
               std::string dataDir)
    : socket(socket), console(console), clock(clock), process(process),
      dataDir(std::move(dataDir)),
      nicks(std::make_unique<NickStore>()),
      channels(std::make_unique<ChannelTable>()) {
    WriteSentinel(*nicks);
    upperCommand_.reserve(64);
    rewrittenSource_.reserve(64);
    lineText_.reserve(LineSocket::kBufferSize);
    pong_.reserve(LineSocket::kBufferSize);
    socket.SetEvents(this);
}

// Unregisters first, so the socket keeps no pointer to an engine being destroyed.
Engine::~Engine() { socket.SetEvents(nullptr); }

void Engine::SendLine(std::string_view text) {
    if (!socket.Connected()) return;
    socket.WriteLine(text);
    socket.Flush();
}

void Engine::LogLine(std::string_view text) { log.LogLine(text, Now()); }

}  // namespace kestrune
