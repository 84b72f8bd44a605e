/*
 * Tells systemd the program is ready or stopping. Once ready, it sends a status line every second,
 * built from the engine's link state, the user count and the console's status.
 */
#include "console/service_manager_status.h"

#include "control/field_console.h"
#include "engine/engine.h"

namespace kestrune {

ServiceManagerStatus::ServiceManagerStatus(const Engine& engine, const FieldConsole& console,
                                           QObject* parent)
    : QObject(parent), engine_(engine), console_(console) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &ServiceManagerStatus::Update);
}

void ServiceManagerStatus::Ready() {
    // Without an active notifier nothing is sent and the timer never starts, so Update never runs.
    if (!notifier_.Active()) return;
    notifier_.Notify("READY=1");
    Update();
    timer_.start();
}

void ServiceManagerStatus::Stopping() {
    timer_.stop();
    notifier_.Notify("STOPPING=1");
}

void ServiceManagerStatus::Update() {
    notifier_.Status(ServiceStatusLine(engine_.linkEstablished, engine_.linkHost,
                                       engine_.users.Count(), console_.Status()));
}

}  // namespace kestrune
