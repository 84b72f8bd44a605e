#include "console/engine_host.h"

#include <cstdlib>
#include <utility>

#include "engine/connection.h"
#include "control/list_editor.h"

namespace kestrune {
namespace {

// KESTRUNE_LINK_TICK_MS shortens the 5-second link tick, so that tests (and
// an operator trying enforcement out) need not wait minutes of wall time.
// Everything timed on the link counts ticks, so the sequence is the same.
int LinkTickInterval(int standard) {
    const char* text = std::getenv("KESTRUNE_LINK_TICK_MS");
    if (!text || !*text) return standard;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 10 || value > standard) return standard;
    return static_cast<int>(value);
}

}  // namespace

EngineHost::EngineHost(Console& console, Clock& clock, ProcessControl& process,
                       std::string dataDir, QObject* parent)
    : QObject(parent),
      socket_(),
      engine_(std::make_unique<Engine>(socket_, console, clock, process, std::move(dataDir))) {
    timer1_.setInterval(kTimer1Ms);
    timer2_.setInterval(LinkTickInterval(kTimer2Ms));
    quickTimer_.setInterval(kQuickTimerMs);
    connect(&timer1_, &QTimer::timeout, this, [this] { OnHousekeepingTimer(*engine_); });
    connect(&timer2_, &QTimer::timeout, this, [this] { OnLinkTick(*engine_); });
    connect(&quickTimer_, &QTimer::timeout, this, [this] { QuickTimerTick(*engine_); });
}

// The engine goes before the socket it holds a reference to.
EngineHost::~EngineHost() { engine_.reset(); }

void EngineHost::StartTimers() {
    timer1_.start();
    timer2_.start();
    quickTimer_.start();
}

}  // namespace kestrune
