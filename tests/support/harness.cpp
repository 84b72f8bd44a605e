/*
 * Implements the fake socket and the Harness helpers. The harness builds an Engine over the fake
 * socket, console, clock and process in a temporary directory, opens the log at the fixed time,
 * and marks the lists, settings and databases as loaded. The helpers build server lines and pass
 * them to the engine through feed. They then cut the lines the engine wrote out of the socket's
 * written list, so each test sees only the output of its own input.
 */
#include "support/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestrune::testing {

// Every call is counted. A failure set by FailNextOpen is handed out once, and the string is
// cleared after the move so that only the next open fails.
bool FakeSocket::Open(std::string& error) {
    ++opens_;
    if (!openError_.empty()) {
        error = std::move(openError_);
        openError_.clear();
        return false;
    }
    return true;
}

// atoi gives 0 for an empty or non-numeric port.
int FakeSocket::RemotePort() const { return std::atoi(port_.c_str()); }

Harness::Harness() {
    engine = std::make_unique<Engine>(socket, console, clock, process, dir.path());
    // The log opens at the fixed clock time, so every start line and dated line in these tests is
    // predictable.
    engine->log.OpenLog(dir.path(), clock.Now());
    // As after a start-up on an empty directory: the files may be written.
    engine->serviceListsLoaded = true;
    engine->settingsLoaded = true;
    engine->databasesLoaded = true;
    // The engine starts with a live uplink, so what it sends reaches written().
    socket.SetConnected(true);
}

Harness::~Harness() = default;

std::vector<std::string> Harness::take() {
    std::vector<std::string> lines;
    // The swap hands the buffered lines to the caller and leaves the socket's list empty.
    lines.swap(socket.written());
    return lines;
}

std::string Harness::log() const { return ReadFile(dir.File("services.log")); }

// Splits services.log on CR LF and keeps only lines that begin with '[' and contain "] ". The
// "***" start lines and the single-space line are skipped. A last line without CR LF ends at the
// text's end, and start then passes the size, which ends the loop.
std::vector<std::string> Harness::logged() const {
    std::vector<std::string> lines;
    const std::string text = log();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[') {
            const std::size_t close = line.find("] ");
            if (close != std::string::npos) lines.push_back(line.substr(close + 2));
        }
        start = end + 2;
    }
    return lines;
}

namespace {

// Feeds line and cuts the lines it made the services send out of sent.
std::vector<std::string> FeedAndTake(Harness& h, const std::string& line) {
    // The size is noted before feeding; the new lines are copied out, then cut off by resizing
    // back, so earlier lines stay in sent().
    std::vector<std::string>& sent = h.socket.written();
    const std::size_t before = sent.size();
    h.feed(line);
    std::vector<std::string> made(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end());
    sent.resize(before);
    return made;
}

}  // namespace

std::vector<std::string> Harness::introduce(std::string_view nick, std::string_view user,
                                            std::string_view host, std::string_view realName) {
    std::string line = "NICK ";
    line += nick;
    // The fixed fields fill the one-line NICK form, so every introduced user looks alike apart
    // from the given nick, user, host and real name.
    line += " 1 1700000000 ";
    line += user;
    line += ' ';
    line += host;
    line += " irc.example.net 0 :";
    line += realName;
    return FeedAndTake(*this, line);
}

std::vector<std::string> Harness::oper(std::string_view nick) {
    std::string line = ":";
    line += nick;
    line += " MODE ";
    line += nick;
    line += " :+o";
    return FeedAndTake(*this, line);
}

std::vector<std::string> Harness::say(std::string_view from, std::string_view to,
                                      std::string_view text) {
    // FindOnline returns 0 for a nick that is not online, and only an online sender has a flood
    // count to reset.
    const std::size_t e = engine->users.FindOnline(from);
    if (e != 0) engine->users[e].FloodCount = 0;
    const std::size_t before = sent().size();
    feed(":" + std::string(from) + " PRIVMSG " + std::string(to) + " :" + std::string(text));
    std::vector<std::string>& written = socket.written();
    std::vector<std::string> made(written.begin() + static_cast<std::ptrdiff_t>(before),
                                  written.end());
    written.resize(before);
    return made;
}

OnlineUser& Harness::user(std::string_view nick) {
    const std::size_t e = engine->users.FindOnline(nick);
    // FindOnline's 0 means not found, and the exception fails the calling test.
    if (e == 0) throw std::runtime_error("not online: " + std::string(nick));
    return engine->users[e];
}

}  // namespace kestrune::testing
