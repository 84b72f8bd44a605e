#include "engine/engine.h"

#include <utility>

#include "engine/config_mode.h"
#include "engine/connection.h"
#include "engine/persistence.h"
#include "engine/save_options.h"
#include "link/dialect_switch.h"

namespace kestrune {

Engine::Engine(LineSocket& socket, Console& console, Clock& clock, ProcessControl& process,
               std::string dataDir)
    : ServiceContext(socket, clock, *this), console(console), process(process),
      dialect(std::make_unique<DialectSwitch>(*this)), link(*dialect),
      parser(std::make_unique<DialectParser>(static_cast<DialectSwitch&>(*dialect))),
      dataDir(std::move(dataDir)) {
    socket.SetEvents(this);
}

Engine::~Engine() { socket.SetEvents(nullptr); }

bool Engine::SaveServiceLists() { return WriteServiceLists(*this) == SaveResult::Saved; }

// Databases that never loaded are not written over; that is no failure.
bool Engine::SaveDatabaseFiles(bool announce) {
    return SaveDatabases(*this, announce ? SaveNotice::Announced : SaveNotice::Quiet) !=
           SaveResult::Failed;
}

bool Engine::SaveSettingsAndLists() { return SaveOptions(*this); }

void Engine::LogDroppedLines() {
    const std::size_t count = socket.TakeDroppedLines();
    if (count > 0) OnLinesDropped(count);
}

void Engine::CloseLink() {
    socket.Flush();
    users.Clear();
    socket.Close();
    // SHUTDOWN, RESTART and DIE close the link; the last two end the program.
    LogDroppedLines();
    // The button reads "Connect" again, so that the 15-minute timer (or the
    // operator) opens the link anew.
    console.SetActionCaption(kCaptionConnect);
}

void Engine::ShowDisconnected(std::string_view status) {
    EnterConfigMode(*this, ConfigMode::Link);
    console.SetStatus(status);
}

}  // namespace kestrune
