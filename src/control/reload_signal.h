#pragma once
// SIGHUP to the headless program (systemctl reload, and logrotate after a
// rotation): services.log is opened again, so that new lines go to the new
// file, and services.conf is read again.
namespace kestrune {

class Engine;

void OnReloadSignal(Engine& engine);

}  // namespace kestrune
