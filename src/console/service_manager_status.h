#pragma once
// Headless under systemd (Type=notify): READY=1 once the data is loaded, and a
// STATUS= line that follows the link, looked at every second and sent when it
// changes.
#include <QObject>
#include <QTimer>

#include "control/systemd_notify.h"

namespace kestrune {

class Engine;
class FieldConsole;

class ServiceManagerStatus final : public QObject {
    Q_OBJECT

public:
    ServiceManagerStatus(const Engine& engine, const FieldConsole& console,
                         QObject* parent = nullptr);
    // Start-up has loaded everything: ready, and the status follows the link.
    void Ready();
    void Stopping();

private:
    void Update();
    const Engine& engine_;
    const FieldConsole& console_;
    SystemdNotifier notifier_;
    QTimer timer_;
};

}  // namespace kestrune
