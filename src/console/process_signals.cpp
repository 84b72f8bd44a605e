/*
 * A socket pair turns SIGTERM, SIGINT and SIGHUP into a byte written from the handler, and a
 * socket notifier reads that byte back on the event loop to emit the matching Qt signal.
 */
#include "console/process_signals.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrune {
namespace {

int signalPipe[2] = {-1, -1};

// write() is async-signal-safe, so the handler does nothing but send the signal number as one
// byte.
void forwardSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

ProcessSignals::ProcessSignals(QObject* parent) : QObject(parent) {
    // If the pair cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ProcessSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void ProcessSignals::readSignal() {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1) return;
    if (number == SIGHUP) {
        emit reloadRequested();
    } else {
        emit terminateRequested();
    }
}

}  // namespace kestrune
