#pragma once
// "kestrune status" asks the running program over a local socket in its
// data directory, open to the directory's owner only. A client sends one
// line, "summary" or "json", and reads the answer until the program closes
// the connection.
#include <QLocalServer>
#include <QObject>
#include <string>

namespace kestrune {

class StatusSource;

inline constexpr const char* kStatusSocketName = "kestrune.status";

// The socket's path in dataDir.
std::string StatusSocketPath(const std::string& dataDir);

class StatusSocketServer final : public QObject {
    Q_OBJECT

public:
    StatusSocketServer(StatusSource& source, QObject* parent = nullptr);
    // False (with error set) when the socket cannot be made.
    bool Listen(const std::string& dataDir, std::string& error);

private:
    void Serve();

    StatusSource& source_;
    QLocalServer server_;
};

// The client side, for "kestrune status [--json]": the exit code.
int RunStatusCommand(const std::vector<std::string>& arguments, const std::string& dataDir);

}  // namespace kestrune
