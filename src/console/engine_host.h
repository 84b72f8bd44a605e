#pragma once
// The engine's Qt side: the uplink socket and the three timers, wired to the
// engine's entry points. Both front ends (window and headless) own one.
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "console/qt_line_socket.h"
#include "engine/engine.h"

namespace kestrune {

class EngineHost final : public QObject {
    Q_OBJECT

public:
    static constexpr int kTimer1Ms = 900000;    // housekeeping
    static constexpr int kTimer2Ms = 5000;      // link tick
    static constexpr int kQuickTimerMs = 330;   // list editor hand-over

    EngineHost(Console& console, Clock& clock, ProcessControl& process, std::string dataDir,
               QObject* parent = nullptr);
    ~EngineHost() override;

    Engine& engine() { return *engine_; }
    QtLineSocket& socket() { return socket_; }

    // Starts Timer1, Timer2 and QuickTimer; the start-up sequence calls it
    // once the engine is ready.
    void StartTimers();

private:
    QtLineSocket socket_;
    std::unique_ptr<Engine> engine_;
    QTimer timer1_;
    QTimer timer2_;
    QTimer quickTimer_;
};

}  // namespace kestrune
