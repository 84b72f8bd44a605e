// The link end to end: plays the uplink over loopback against the real
// `kestrune --headless` in a fresh data directory, and in the same run
// against the floor (a minimal line sink of this program's own), and
// reports for each network size the burst rate, the rate of answered
// NickServ commands, the services' peak resident memory, and each rate as a
// ratio to the floor's. A last run checks that no auto-greeting of a burst is
// lost while the server is slow to read. With --inspircd the services speak
// the InspIRCd 3 dialect and the uplink's lines are of that form (the floor
// takes the same number of lines in the classic form).
//
//   build/kestrune_link_bench [--kestrune PATH] [--rounds R] [--inspircd] [N ...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/floor_sink.h"
#include "link/uplink_link.h"

namespace kestrune::bench {
namespace {

constexpr int kTimeoutMs = 300000;
constexpr const char* kGreeting = "Welcome to the bench network!";

std::string Nick(int i) { return "u" + std::to_string(i); }

// The dialect the uplink plays; the floor always takes the classic form.
bool inspircd = false;

// The UID of user i on an InspIRCd uplink (SID 01A).
std::string Uid(int i) {
    std::string uid = "01AAAAAAA";
    for (std::size_t k = uid.size(); k > 3 && i > 0; --k, i /= 36)
        uid[k - 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[i % 36];
    return uid;
}

bool Inspircd(const std::string& binary) { return inspircd && !binary.empty(); }

// The line that asks for a PONG, and the PONG that answers it: on InspIRCd a
// PING names servers only, so the answer to the last PING sent is awaited.
std::string Ping(bool dialect, const std::string& token) {
    return dialect ? ":01A PING 42S\r\n" : "PING :" + token + "\r\n";
}
std::string Pong(bool dialect, const std::string& token) {
    return dialect ? ":42S PONG 01A" : "PONG :" + token;
}

// One user introduced, in the uplink's form.
std::string Introduction(bool dialect, int i, const std::string& user, const std::string& host,
                         const std::string& realName) {
    if (!dialect) {
        return "NICK " + Nick(i) + " 1 1766000000 " + user + " " + host + " hub.bench.net 0 :" +
               realName + "\r\n";
    }
    return ":01A UID " + Uid(i) + " 1766000000 " + Nick(i) + " " + host + " " + host + " " + user +
           " 0.0.0.0 1766000000 + :" + realName + "\r\n";
}

std::string StoredText(const std::string& text, std::size_t room) {
    std::string bytes(1 + room, '\0');
    const std::size_t length = std::min(text.size(), room);
    bytes[0] = static_cast<char>(length);
    text.copy(bytes.data() + 1, length);
    return bytes;
}

// The 388 bytes of services.ni.
std::string SettingsRecord(int port) {
    return StoredText("#opers", 30) + StoredText("NickServ", 30) + StoredText("ChanServ", 30) +
           StoredText("OperServ", 30) + StoredText("MemoServ", 30) +
           StoredText("linkpass", 30) + StoredText(std::to_string(port), 5) + '\0' +
           StoredText("Bench Services", 64) + StoredText("services.bench.net", 64) +
           StoredText("127.0.0.1", 64);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One process at the far end of the link: kestrune or the floor.
class Subject {
public:
    Subject(const std::string& binary, int port, bool greet) {
        std::fflush(stdout);  // a child must not print what is buffered here
        if (binary.empty()) {
            pid_ = ::fork();
            if (pid_ == 0) ::_exit(RunFloorSink(port));
            return;
        }
        char pattern[] = "/tmp/kestrune-link-bench-XXXXXX";
        home_ = ::mkdtemp(pattern);
        WriteFile(home_ / "services.ni", SettingsRecord(port));
        WriteFile(home_ / "services.log", "");
        if (inspircd) WriteFile(home_ / "kestrune.conf", "server-type=inspircd3\nsid=42S\n");
        if (greet) WriteFile(home_ / "services.conf", std::string("G:") + kGreeting + "\r\n");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("KESTRUNE_HOME", home_.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::freopen((home_ / "stdout.txt").c_str(), "w", stdout);
            std::freopen((home_ / "stderr.txt").c_str(), "w", stderr);
            ::execl(binary.c_str(), binary.c_str(), "--headless", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // Ended as an operator would (a profiler wrapped around it writes its
    // report), and killed when that takes too long.
    ~Subject() {
        ::kill(pid_, SIGTERM);
        for (int waited = 0; waited < 500; ++waited) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            ::usleep(20000);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (!home_.empty()) std::filesystem::remove_all(home_);
    }

    // Peak resident memory in KiB.
    long PeakKiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
        }
        return 0;
    }

private:
    pid_t pid_ = -1;
    std::filesystem::path home_;
};

struct Figures {
    double burstLinesPerSecond = 0;
    double commandsPerSecond = 0;
    long peakKiB = 0;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

// A netburst: every user introduced, then every user joins a channel (on
// InspIRCd the first of a channel creates it).
std::string Burst(bool dialect, int users) {
    std::string burst;
    for (int i = 0; i < users; ++i) {
        burst += Introduction(dialect, i, "~id" + std::to_string(i % 1000),
                              "h" + std::to_string(i / 3) + ".dsl.example.net",
                              "Real Name " + std::to_string(i));
    }
    for (int i = 0; i < users; ++i) {
        const std::string channel = "#chan" + std::to_string(i % 50);
        if (!dialect) {
            burst += ":" + Nick(i) + " JOIN " + channel + "\r\n";
        } else if (i < 50) {
            burst += ":01A FJOIN " + channel + " 1766000000 +nt :," + Uid(i) + ":0\r\n";
        } else {
            burst += ":" + Uid(i) + " IJOIN " + channel + " " + std::to_string(i) + "\r\n";
        }
    }
    return burst;
}

// Each user sends this many commands: the most the services take from one
// user in a flood period without a warning. With one command a user, the
// smallest network's command phase lasted about a millisecond, too short to
// time on a shared machine.
constexpr int kCommandsPerUser = 5;

// Every user asks about another user, kCommandsPerUser rounds in turn.
// NickServ is the second client the services introduce: 42SAAAAAB.
std::string Commands(bool dialect, int users) {
    std::string commands;
    for (int round = 0; round < kCommandsPerUser; ++round) {
        for (int i = 0; i < users; ++i) {
            const std::string asked = Nick(static_cast<int>((i * 7919LL + round) % users));
            commands += dialect ? ":" + Uid(i) + " PRIVMSG 42SAAAAAB :acc " + asked + "\r\n"
                                : ":" + Nick(i) + " PRIVMSG NickServ :acc " + asked + "\r\n";
        }
    }
    return commands;
}

// The subject started, connected and linked: it has answered the uplink's
// handshake and a PING after it.
struct Linked {
    Linked(const std::string& binary, bool greet)
        : subject(binary, listener.Port(), greet), link(Accepted(listener)),
          dialect(Inspircd(binary)) {
        const std::string handshake =
            dialect ? "CAPAB START 1205\r\nCAPAB END\r\n"
                      "SERVER hub.bench.net linkpass 0 01A :Bench hub\r\n"
                    : "PASS :linkpass\r\nSERVER hub.bench.net 1 :Bench hub\r\n";
        Require(link.Exchange(handshake + Ping(dialect, "ready"), Pong(dialect, "ready"), 30000),
                "no answer to the handshake");
        link.ResetCounts();
    }
    static int Accepted(Listener& listener) {
        const int fd = listener.Accept(30000);
        Require(fd >= 0, "the services did not connect");
        return fd;
    }

    Listener listener;
    Subject subject;
    UplinkLink link;
    bool dialect;
};

Figures Measure(const std::string& binary, int users) {
    Linked linked(binary, false);
    UplinkLink& link = linked.link;
    Figures figures;
    const bool dialect = linked.dialect;
    const std::string burst = Burst(dialect, users) + Ping(dialect, "burst");
    const Clock::time_point burstStart = Clock::now();
    Require(link.Exchange(burst, Pong(dialect, "burst"), kTimeoutMs), "the burst was not answered");
    figures.burstLinesPerSecond = (2.0 * users + 1) / Seconds(burstStart, Clock::now());

    const std::string commands = Commands(dialect, users) + Ping(dialect, "commands");
    link.ResetCounts();
    const Clock::time_point commandsStart = Clock::now();
    Require(link.Exchange(commands, Pong(dialect, "commands"), kTimeoutMs),
            "the commands went unanswered");
    const int sent = kCommandsPerUser * users;
    figures.commandsPerSecond = sent / Seconds(commandsStart, Clock::now());
    if (link.matching != static_cast<std::size_t>(sent)) {
        std::fprintf(stderr, "  %zu replies to %d commands\n", link.matching, sent);
    }
    figures.peakKiB = linked.subject.PeakKiB();
    return figures;
}

Figures BestOf(const std::string& binary, int users, int rounds) {
    Figures best;
    for (int round = 0; round < rounds; ++round) {
        const Figures f = Measure(binary, users);
        best.burstLinesPerSecond = std::max(best.burstLinesPerSecond, f.burstLinesPerSecond);
        best.commandsPerSecond = std::max(best.commandsPerSecond, f.commandsPerSecond);
        best.peakKiB = std::max(best.peakKiB, f.peakKiB);
    }
    return best;
}

// A burst with the auto-greeting on, against a server that starts reading a
// second after the burst: every greeting must arrive, in order.
void GreetingBurst(const std::string& binary, int users) {
    Linked linked(binary, true);
    UplinkLink& link = linked.link;
    const bool dialect = linked.dialect;
    link.countPattern = std::string(" :") + kGreeting;
    // On InspIRCd the greeted are named by UID, which carries no number to
    // order by.
    if (!dialect) link.orderPattern = " NOTICE ";
    std::string burst;
    for (int i = 0; i < users; ++i)
        burst += Introduction(dialect, i, "~id", "h" + std::to_string(i) + ".example.net", "Greeted");
    link.readDelayMs = 1000;
    Require(link.Exchange(burst + Ping(dialect, "greeted"), Pong(dialect, "greeted"), kTimeoutMs),
            "the greeting burst was not answered");
    std::printf("auto-greeting burst, server reading 1 s late: %zu of %d greetings", link.matching,
                users);
    if (dialect) {
        std::printf(" (order not checked: users are named by UID)\n");
    } else {
        std::printf(", %zu out of order\n", link.outOfOrder);
    }
}

std::string DefaultBinary() {
#ifdef KESTRUNE_BINARY
    return KESTRUNE_BINARY;
#else
    return "kestrune";
#endif
}

}  // namespace
}  // namespace kestrune::bench

int main(int argc, char** argv) {
    using namespace kestrune::bench;
    std::string binary = DefaultBinary();
    int rounds = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--kestrune" && i + 1 < argc) {
            binary = argv[++i];
        } else if (arg == "--inspircd") {
            inspircd = true;
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            sizes.push_back(std::atoi(arg.c_str()));
        }
    }
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    ::signal(SIGPIPE, SIG_IGN);
    try {
        std::printf("%-8s %-9s %14s %14s %7s %12s\n", "users", "", "kestrune/s", "floor/s",
                    "ratio", "peak RSS");
        std::vector<Figures> measured;
        for (const int users : sizes) {
            const Figures floor = BestOf("", users, rounds);
            const Figures services = BestOf(binary, users, rounds);
            std::printf("%-8d %-9s %14.0f %14.0f %7.3f %9.1f MiB\n", users, "burst",
                        services.burstLinesPerSecond, floor.burstLinesPerSecond,
                        services.burstLinesPerSecond / floor.burstLinesPerSecond,
                        services.peakKiB / 1024.0);
            std::printf("%-8d %-9s %14.0f %14.0f %7.3f\n", users, "commands",
                        services.commandsPerSecond, floor.commandsPerSecond,
                        services.commandsPerSecond / floor.commandsPerSecond);
            std::fflush(stdout);
            measured.push_back(services);
        }
        if (sizes.size() > 1) {
            const Figures& small = measured.front();
            const Figures& large = measured.back();
            std::printf("burst time per line at %d users / at %d users: %.2f\n", sizes.back(),
                        sizes.front(), small.burstLinesPerSecond / large.burstLinesPerSecond);
            std::printf("time per command at %d users / at %d users: %.2f\n", sizes.back(),
                        sizes.front(), small.commandsPerSecond / large.commandsPerSecond);
            std::printf("peak memory per user above %d users: %.0f bytes\n", sizes.front(),
                        (large.peakKiB - small.peakKiB) * 1024.0 / (sizes.back() - sizes.front()));
        }
        GreetingBurst(binary, sizes.back());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune_link_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
