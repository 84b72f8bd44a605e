#include "engine/engine.h"

#include <utility>

#include "engine/persistence.h"

namespace kestrune {

Engine::Engine(LineSocket& socket, Console& console, Clock& clock, ProcessControl& process,
               std::string dataDir)
    : ServiceContext(socket, clock), console(console), process(process),
      dataDir(std::move(dataDir)) {
    upperCommand_.reserve(64);
    rewrittenSource_.reserve(64);
    lineText_.reserve(LineSocket::kBufferSize);
    pong_.reserve(LineSocket::kBufferSize);
    socket.SetEvents(this);
}

Engine::~Engine() { socket.SetEvents(nullptr); }

bool Engine::SaveServiceLists() { return WriteServiceLists(*this) == SaveResult::Saved; }

}  // namespace kestrune
