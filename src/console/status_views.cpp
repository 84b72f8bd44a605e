/*
 * Starts the status views. The local socket server always starts, and the HTTP server only when
 * the http-listen setting turns it on. Any failure goes to the engine log and stderr, and the
 * program continues without that view.
 */
#include "console/status_views.h"

#include <cstdio>
#include <utility>

#include "console/http_status_server.h"
#include "console/qt_line_socket.h"
#include "console/status_socket.h"
#include "control/http_listen.h"
#include "engine/engine.h"

namespace kestrune {

StatusViews::StatusViews(Engine& engine, const QtLineSocket& socket, std::string dataDir,
                         QObject* parent)
    : QObject(parent), engine_(engine), dataDir_(std::move(dataDir)),
      source_(engine, [&socket] { return HostFigures{socket.QueuedBytes()}; }) {}

StatusViews::~StatusViews() = default;

void StatusViews::Problem(const std::string& text) {
    engine_.LogLine(text);
    std::fprintf(stderr, "kestrune: %s\n", text.c_str());
}

void StatusViews::Start() {
    socketServer_ = std::make_unique<StatusSocketServer>(source_);
    std::string error;
    if (!socketServer_->Listen(dataDir_, error)) Problem(error);

    std::string problem;
    const HttpListen listen = ReadHttpListen(dataDir_, problem);
    // A problem reading the setting is logged, but the listen value read is still used.
    if (!problem.empty()) Problem(problem);
    if (!listen.On()) return;
    httpServer_ = std::make_unique<HttpStatusServer>(source_);
    if (!httpServer_->Listen(listen, error)) {
        Problem("Status web server not started: " + error);
        // A server that failed to listen is dropped, leaving no HTTP view.
        httpServer_.reset();
        return;
    }
    const std::string text = "Status web server listening on http://" + ShowHttpListen(listen) + "/";
    engine_.LogLine(text);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace kestrune
