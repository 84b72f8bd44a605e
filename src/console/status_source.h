#pragma once
// The one source of the status views (the local socket, the web server and
// the window): status reports taken from the engine on request, and the
// minute-by-minute history kept for the last hour. A one-second timer notes
// when the link changes state and takes the minute samples.
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "control/status_history.h"
#include "control/status_report.h"

namespace kestrune {

class Engine;

class StatusSource final : public QObject {
    Q_OBJECT

public:
    // host tells what only the front end knows (the send queue).
    StatusSource(Engine& engine, std::function<HostFigures()> host, QObject* parent = nullptr);

    StatusReport Report();
    const StatusHistory& History() const { return history_; }

    std::string SummaryText();
    std::string Json();
    std::string Metrics();

signals:
    // Once a second, for views that show the figures live.
    void refreshed();

private:
    void Tick();

    Engine& engine_;
    std::function<HostFigures()> host_;
    StatusHistory history_;
    QTimer timer_;
    qint64 sampleEveryMs_;
    qint64 lastSampleMs_ = 0;
};

}  // namespace kestrune
