// nicks.lst and chans.lst (and nicks.bak and chans.bak) go to disk as one: a
// channel names its founder and its list entries by their index in the nick
// table of the same save, so a pair of files from two saves makes channels
// name the wrong nicks. A child process saves and is killed with SIGKILL
// before each step of the save on the file system in turn, every one; after
// each kill the files are loaded as a restart loads them and each pair must
// come from one save, with what the load finished or undid in services.log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/persistence.h"
#include "store/channel_table.h"
#include "store/nick_store.h"
#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {
namespace {

// The calls that change the data directory or make a change durable. This
// test program takes them over and passes them on to the C library; only a
// process that arms a step stops there, killed or failing.
class FileSteps {
public:
    enum class Action { Kill, Fail };

    void Arm(const std::string& dir, int step, Action action) {
        dir_ = dir.substr(0, dir.size() - 1);  // the directory itself is fsynced too
        target_ = step;
        action_ = action;
        taken_ = 0;
    }
    void Disarm() { target_ = 0; }

    // False when the call is to fail instead of running.
    bool Take(const std::string& path) {
        if (target_ == 0 || path.compare(0, dir_.size(), dir_) != 0) return true;
        if (++taken_ != target_) return true;
        if (action_ == Action::Kill) ::kill(::getpid(), SIGKILL);
        target_ = 0;
        errno = EIO;
        return false;
    }
    bool Armed() const { return target_ != 0; }

private:
    std::string dir_;
    int target_ = 0;
    int taken_ = 0;
    Action action_ = Action::Kill;
};

FileSteps steps;

std::string PathOfDescriptor(int fd) {
    char path[4096];
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace
}  // namespace kestrune::testing

extern "C" {

int fsync(int fd) {
    using kestrune::testing::steps;
    if (steps.Armed() && !steps.Take(kestrune::testing::PathOfDescriptor(fd))) return -1;
    static const auto real = kestrune::testing::Real<int (*)(int)>("fsync");
    return real(fd);
}

int rename(const char* from, const char* to) __THROW {
    using kestrune::testing::steps;
    if (steps.Armed() && !steps.Take(from)) return -1;
    static const auto real = kestrune::testing::Real<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int unlink(const char* path) __THROW {
    using kestrune::testing::steps;
    if (steps.Armed() && !steps.Take(path)) return -1;
    static const auto real = kestrune::testing::Real<int (*)(const char*)>("unlink");
    return real(path);
}

}  // extern "C"

namespace kestrune::testing {
namespace {

using ::testing::ElementsAreArray;

// The two tables as one save writes them.
struct Tables {
    std::unique_ptr<NickStore> nicks = std::make_unique<NickStore>();
    std::unique_ptr<ChannelTable> channels = std::make_unique<ChannelTable>();

    std::string NickBytes() const {
        return {reinterpret_cast<const char*>(nicks.get()), sizeof *nicks};
    }
    std::string ChannelBytes() const {
        return {reinterpret_cast<const char*>(channels.get()), sizeof *channels};
    }
};

// Every channel with the nicks its founder and its lists name, by name.
std::vector<std::string> NamedChannels(const NickStore& nicks, const ChannelTable& channels) {
    const auto name = [&nicks](std::uint16_t index) {
        return index <= nicks.NickCount ? nicks.NickTable[index].Nick.str()
                                        : "#" + std::to_string(index);
    };
    std::vector<std::string> named;
    for (std::size_t k = 1; k <= channels.ChannelCount; ++k) {
        const ChannelRecord& c = channels.Channels[k];
        std::string text = c.Name.str() + " founder " + name(c.Founder) + ", aop";
        for (std::size_t i = 1; i <= c.AopCount; ++i) text += " " + name(c.AopList[i]);
        text += ", sop";
        for (std::size_t i = 1; i <= c.SopCount; ++i) text += " " + name(c.SopList[i]);
        named.push_back(text);
    }
    return named;
}

struct Pair {
    const char* nicks;
    const char* channels;
    const char* suffix;
};
constexpr Pair kPairs[] = {{"nicks.lst", "chans.lst", "lst"}, {"nicks.bak", "chans.bak", "bak"}};

// What a save left behind in the directory besides the four files and the log.
std::vector<std::string> Leftovers(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") || name.ends_with(".commit")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The log lines a load writes for what a killed save left of one pair.
std::vector<std::string> RecoveryLines(const std::vector<std::string>& leftovers) {
    std::vector<std::string> lines;
    for (const Pair& pair : kPairs) {
        const std::string both =
            std::string(pair.nicks) + " and " + std::string(pair.channels);
        std::vector<std::string> temporaries;
        for (const char* file : {pair.nicks, pair.channels}) {
            if (Holds(leftovers, std::string(file) + ".tmp")) temporaries.push_back(std::string(file) + ".tmp");
        }
        std::string listed;
        for (const std::string& t : temporaries) listed += (listed.empty() ? "" : " and ") + t;
        if (Holds(leftovers, std::string("databases.") + pair.suffix + ".commit")) {
            lines.push_back("Interrupted save of " + both + " completed: " +
                            (listed.empty() ? std::string("both files were already in place.")
                                            : listed + " put in place."));
        } else if (!temporaries.empty()) {
            lines.push_back("Interrupted save of " + both + " undone: " + listed +
                            " removed; both files stay as the save before left them.");
        }
    }
    return lines;
}

class DatabasePairCrash : public ::testing::Test {
protected:
    // nicks A, B and C; #a founded by A, #c by C, with list entries naming
    // all three. The first save writes all four files. Then A drops (C moves
    // into slot 1, #a goes with A) and D registers into slot 3: C's old index.
    void SetUp() override {
        h.socket.keepLines = false;
        h.engine->uptimeMinutes = 0;  // backups are due
        NickStore& nicks = *h.engine->nicks;
        ChannelTable& channels = *h.engine->channels;
        const std::uint16_t a = RegisterNick(h, "A");
        RegisterNick(h, "B");
        const std::uint16_t c = RegisterNick(h, "C");
        const DateTime now = h.clock.now;
        const std::uint16_t hashA = AddChannel(channels, nicks, "#a", a, "pw", "a", now);
        const std::uint16_t hashC = AddChannel(channels, nicks, "#c", c, "pw", "c", now);
        AddToChannelList(channels, nicks, ChannelList::Sop, hashA, "B");
        AddToChannelList(channels, nicks, ChannelList::Aop, hashC, "B");
        AddToChannelList(channels, nicks, ChannelList::Aop, hashC, "A");
        AddToChannelList(channels, nicks, ChannelList::Sop, hashC, "C");
        Keep(before);
        ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
        for (const Pair& pair : kPairs) {
            ASSERT_EQ(ReadFile(h.dir.File(pair.nicks)), before.NickBytes());
            ASSERT_EQ(ReadFile(h.dir.File(pair.channels)), before.ChannelBytes());
        }

        DeleteNick(nicks, channels, a);
        RegisterNick(h, "D");
        ASSERT_EQ(NamedChannels(nicks, channels),
                  std::vector<std::string>{"#c founder C, aop B UNREGISTERED, sop C"});
        Keep(after);
    }

    void Keep(Tables& tables) {
        *tables.nicks = *h.engine->nicks;
        *tables.channels = *h.engine->channels;
    }
    void Restore(const Tables& tables) {
        *h.engine->nicks = *tables.nicks;
        *h.engine->channels = *tables.channels;
    }
    // The directory as the first save left it.
    void PutBackTheFirstSave() {
        for (const std::string& name : Leftovers(h.dir)) std::filesystem::remove(h.dir.File(name));
        for (const Pair& pair : kPairs) {
            WriteFile(h.dir.File(pair.nicks), before.NickBytes());
            WriteFile(h.dir.File(pair.channels), before.ChannelBytes());
        }
    }

    // Runs finish (a load or a save), which must log what the leftovers of
    // the interrupted save call for and leave none; returns those lines.
    template <class Finish>
    std::vector<std::string> ExpectLeftoversHandled(const std::string& when, Finish finish) {
        const std::vector<std::string> left = Leftovers(h.dir);
        const std::vector<std::string> expected = RecoveryLines(left);
        const std::size_t logged = h.logged().size();
        finish();
        const std::vector<std::string> lines = h.logged();
        EXPECT_THAT(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logged),
                                             lines.end()),
                    ElementsAreArray(expected))
            << when << ", leftovers: " << ::testing::PrintToString(left);
        EXPECT_THAT(Leftovers(h.dir), ::testing::IsEmpty()) << when;
        return expected;
    }

    // Loads the files as a restart does and checks every pair; returns
    // whether the main pair is the second save. when names the kill.
    bool RestartAndCheck(const std::string& when) {
        const std::vector<std::string> recovered =
            ExpectLeftoversHandled(when, [this] { LoadDatabases(*h.engine); });
        EXPECT_TRUE(h.engine->databasesLoaded) << when;
        for (const std::string& line : recovered) {
            ++(line.find(" completed: ") != std::string::npos ? rolledForward : rolledBack);
        }

        const std::vector<std::string> named =
            NamedChannels(*h.engine->nicks, *h.engine->channels);
        const bool second = named == NamedChannels(*after.nicks, *after.channels);
        EXPECT_TRUE(second || named == NamedChannels(*before.nicks, *before.channels))
            << when << " the channels name " << ::testing::PrintToString(named);
        for (const Pair& pair : kPairs) {
            const std::string nickFile = ReadFile(h.dir.File(pair.nicks));
            const std::string channelFile = ReadFile(h.dir.File(pair.channels));
            const bool old = nickFile == before.NickBytes() && channelFile == before.ChannelBytes();
            const bool fresh = nickFile == after.NickBytes() && channelFile == after.ChannelBytes();
            EXPECT_TRUE(old || fresh) << when << ": " << pair.nicks << " and " << pair.channels
                                      << " are not from one save";
        }
        return second;
    }

    Harness h;
    Tables before;
    Tables after;
    int rolledForward = 0;
    int rolledBack = 0;
};

TEST_F(DatabasePairCrash, EveryKillPointLeavesEachPairFromOneSave) {
    int killed = 0;
    bool sawFirst = false;
    bool sawSecond = false;
    for (int step = 1; step < 200; ++step) {
        PutBackTheFirstSave();
        Restore(after);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            steps.Arm(h.dir.path(), step, FileSteps::Action::Kill);
            _exit(SaveDatabases(*h.engine, SaveNotice::Quiet) == SaveResult::Saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed at step " << step;
            break;  // every step was taken: the save ran to its end
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ++killed;
        if (RestartAndCheck("killed before step " + std::to_string(step))) {
            sawSecond = true;
        } else {
            sawFirst = true;
        }
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
    // Both pairs are written, each in several steps.
    EXPECT_GE(killed, 12);
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawSecond);
    EXPECT_GT(rolledForward, 0);
    EXPECT_GT(rolledBack, 0);
}

// A step that fails (a full disk, an I/O error) stops the save with a message
// box; what it left is finished by the next save of the same run, and the
// files are then that save's, with nothing left over.
TEST_F(DatabasePairCrash, AFailedStepIsFinishedByTheNextSave) {
    int failures = 0;
    for (int step = 1; step < 200; ++step) {
        PutBackTheFirstSave();
        Restore(after);
        h.console.messageBoxes.clear();
        steps.Arm(h.dir.path(), step, FileSteps::Action::Fail);
        const SaveResult result = SaveDatabases(*h.engine, SaveNotice::Quiet);
        const bool failed = !steps.Armed();
        steps.Disarm();
        if (!failed) {
            ASSERT_EQ(result, SaveResult::Saved);
            break;
        }
        const std::string when = "failed at step " + std::to_string(step);
        // Some steps only make the save durable: their failure is not seen.
        if (result == SaveResult::Saved) continue;
        EXPECT_EQ(result, SaveResult::Failed) << when;
        ++failures;
        EXPECT_EQ(h.console.messageBoxes.size(), 1u) << when;
        ExpectLeftoversHandled(when, [this, &when] {
            EXPECT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved) << when;
        });
        EXPECT_TRUE(RestartAndCheck(when)) << when;
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
    EXPECT_GE(failures, 10);
}

// A lone file is replaced in one rename; what a crash leaves of its write is
// the temporary, removed at the next start.
TEST(InterruptedSave, StartUpRemovesTheTemporaryOfALoneFile) {
    Harness h;
    WriteFile(h.dir.File("services.ni.tmp"), "half a services.ni");
    WriteFile(h.dir.File("services.conf.tmp"), "M:half\r\n");
    LoadDatabases(*h.engine);
    EXPECT_THAT(h.logged(),
                ElementsAreArray({"Unfinished services.conf.tmp removed: services.conf stays as "
                                  "the save before left it.",
                                  "Unfinished services.ni.tmp removed: services.ni stays as the "
                                  "save before left it."}));
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.ni.tmp")));
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("services.conf.tmp")));
}

}  // namespace
}  // namespace kestrune::testing
