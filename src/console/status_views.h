#pragma once
// The status views of a running program: the local socket that "kestrune
// status" asks, and the web server when http-listen is set. Started once
// the start-up sequence has run; a view that cannot start is logged and the
// program runs on without it.
#include <QObject>
#include <memory>
#include <string>

#include "console/status_source.h"

namespace kestrune {

class Engine;
class HttpStatusServer;
class QtLineSocket;
class StatusSocketServer;

class StatusViews final : public QObject {
    Q_OBJECT

public:
    StatusViews(Engine& engine, const QtLineSocket& socket, std::string dataDir,
                QObject* parent = nullptr);
    ~StatusViews() override;

    void Start();
    StatusSource& source() { return source_; }

private:
    void Problem(const std::string& text);

    Engine& engine_;
    const std::string dataDir_;
    StatusSource source_;
    std::unique_ptr<StatusSocketServer> socketServer_;
    std::unique_ptr<HttpStatusServer> httpServer_;
};

}  // namespace kestrune
