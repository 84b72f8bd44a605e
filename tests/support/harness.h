#pragma once
// The engine with a fake socket, a fake console, a fixed clock and a
// temporary data directory. Feed server lines in, read the lines sent out.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "control/field_console.h"
#include "support/temp_dir.h"

namespace kestrune::testing {

class FakeSocket final : public LineSocket {
public:
    void SetEvents(LineSocketEvents* events) override { events_ = events; }
    void SetAddress(const std::string& host, const std::string& port) override {
        host_ = host;
        port_ = port;
    }
    bool Open(std::string& error) override;
    bool Connected() const override { return connected_; }
    void Close() override { connected_ = false; ++closes_; }
    void WriteLine(std::string_view text) override {
        if (keepLines) written_.emplace_back(text);
    }
    void Flush() override {}
    int RemotePort() const override;
    std::size_t TakeDroppedLines() override { return std::exchange(droppedLines, 0); }

    // Test controls.
    bool keepLines = true;  // benchmarks turn this off to measure the engine alone
    std::size_t droppedLines = 0;  // as a full send queue would count them
    void SetConnected(bool on) { connected_ = on; }
    void FailNextOpen(std::string error) { openError_ = std::move(error); }
    LineSocketEvents* events() const { return events_; }
    std::vector<std::string>& written() { return written_; }
    const std::vector<std::string>& written() const { return written_; }
    const std::string& host() const { return host_; }
    const std::string& port() const { return port_; }
    int opens() const { return opens_; }
    int closes() const { return closes_; }

private:
    LineSocketEvents* events_ = nullptr;
    std::string host_, port_, openError_;
    bool connected_ = false;
    int opens_ = 0, closes_ = 0;
    std::vector<std::string> written_;
};

class FakeConsole final : public FieldConsole {
public:
    void MessageBox(std::string_view caption, std::string_view text) override {
        messageBoxes.push_back(std::string(caption) + "|" + std::string(text));
    }
    void ShowSetupGuide() override { ++setupGuideShown; }
    void Beep() override { ++beeps; }
    void CloseListEditor() override { ++listEditorCloses; }
    bool Unattended() const override { return unattended; }

    std::vector<std::string> messageBoxes;
    int setupGuideShown = 0;
    int beeps = 0;
    int listEditorCloses = 0;
    bool unattended = false;
};

class FixedClock final : public Clock {
public:
    DateTime Now() const override { return now; }
    DateTime now = ToDateTime({2026, 12, 12, 14, 30, 5});
};

class FakeProcess final : public ProcessControl {
public:
    void RestartSelf() override { ++restarts; }
    void Quit() override { ++quits; }
    int restarts = 0;
    int quits = 0;
};

class Harness {
public:
    // Connected to a fake uplink, with the log open.
    Harness();
    ~Harness();

    void feed(std::string_view line) { engine->HandleLine(line); }
    // Lines sent since the last take(); take() clears them.
    const std::vector<std::string>& sent() const { return socket.written(); }
    std::vector<std::string> take();
    // services.log as written so far.
    std::string log() const;
    // The dated lines of services.log, without their "[<date time>] " prefix.
    std::vector<std::string> logged() const;

    // Puts a user on the network the way the uplink does, with the one-line
    // NICK form: "NICK <nick> 1 1700000000 <user> <host> irc.example.net 0
    // :<realName>". The dispatcher upper-cases the nick of that form, so the
    // entry holds it in capitals unless the user is recognised as the owner
    // of a registered nick. Returns the lines the introduction made the
    // services send and leaves them out of sent().
    std::vector<std::string> introduce(std::string_view nick, std::string_view user,
                                       std::string_view host,
                                       std::string_view realName = "Real Name");
    // ":<from> PRIVMSG <to> :<text>". Returns the lines it made and leaves
    // them out of sent(); lines sent before stay there. The sender's flood
    // count is reset first, when they are online: tests send more messages
    // than the flood limit allows in one period.
    std::vector<std::string> say(std::string_view from, std::string_view to,
                                 std::string_view text);
    // Makes nick an IRC operator (user mode +o); returns and drops the lines sent.
    std::vector<std::string> oper(std::string_view nick);
    // The online entry of nick; throws (failing the test) when there is none.
    OnlineUser& user(std::string_view nick);

    TempDir dir;
    FakeSocket socket;
    FakeConsole console;
    FixedClock clock;
    FakeProcess process;
    std::unique_ptr<Engine> engine;
};

}  // namespace kestrune::testing
