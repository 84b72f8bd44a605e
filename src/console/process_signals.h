#pragma once
// POSIX signals delivered as Qt signals on the event loop's thread, through a
// self-pipe: SIGTERM and SIGINT ask the program to end, SIGHUP to re-read its
// lists.
#include <QObject>
#include <QSocketNotifier>

namespace kestrune {

class ProcessSignals : public QObject {
    Q_OBJECT
public:
    explicit ProcessSignals(QObject* parent = nullptr);

signals:
    void terminateRequested();
    void reloadRequested();

private:
    void readSignal();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kestrune
