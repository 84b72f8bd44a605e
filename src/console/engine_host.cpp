#include "console/engine_host.h"

#include <utility>

#include "link/connection.h"

namespace kestrune {

EngineHost::EngineHost(Console& console, Clock& clock, ProcessControl& process,
                       std::string dataDir, QObject* parent)
    : QObject(parent),
      socket_(),
      engine_(std::make_unique<Engine>(socket_, console, clock, process, std::move(dataDir))) {
    timer1_.setInterval(kTimer1Ms);
    timer2_.setInterval(kTimer2Ms);
    quickTimer_.setInterval(kQuickTimerMs);
    connect(&timer1_, &QTimer::timeout, this, [this] { OnHousekeepingTimer(*engine_); });
    connect(&timer2_, &QTimer::timeout, this, [this] { OnLinkTick(*engine_); });
    connect(&quickTimer_, &QTimer::timeout, this, &EngineHost::quickTick);
}

// The engine goes before the socket it holds a reference to.
EngineHost::~EngineHost() { engine_.reset(); }

void EngineHost::StartTimers() {
    timer1_.start();
    timer2_.start();
    quickTimer_.start();
}

}  // namespace kestrune
