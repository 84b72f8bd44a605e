// A process killed at any moment of a save leaves every file as it was before
// that save or as the save meant it, never a mix of the two: a child saves two
// versions of everything in turn until it is killed with SIGKILL, many times,
// and after each kill every file is one of the two complete images.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/persistence.h"
#include "store/database_files.h"
#include "store/service_lists.h"
#include "store/settings_file.h"
#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {
namespace {

constexpr std::array<const char*, 6> kFiles = {"nicks.lst", "chans.lst",    "nicks.bak",
                                               "chans.bak", "services.conf", "services.ni"};

// One version of everything the program saves.
struct Version {
    std::unique_ptr<NickStore> nicks = std::make_unique<NickStore>();
    std::string admin;
    std::string port;
};

class CrashSafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        h.socket.keepLines = false;
        RegisterNick(h, "Alice");
        AddMemo(*h.engine->nicks, 1, "Bob", "a memo that makes the images differ");
        versions[0].admin = "Old Admin";
        versions[0].port = "6667";
        *versions[0].nicks = *h.engine->nicks;
        RegisterNick(h, "Bob");
        versions[1].admin = "New Admin";
        versions[1].port = "7000";
        *versions[1].nicks = *h.engine->nicks;
        for (int v = 0; v < 2; ++v) {
            SaveAll(versions[v]);
            for (const char* file : kFiles) images[v][file] = ReadFile(h.dir.File(file));
        }
        SaveAll(versions[0]);
    }

    void SaveAll(const Version& version) {
        *h.engine->nicks = *version.nicks;
        h.console.SetField(ConsoleField::AdminName, version.admin);
        h.engine->lists.AdminName = version.admin;
        h.console.SetField(ConsoleField::PortEdit, version.port);
        ASSERT_EQ(SaveDatabases(*h.engine, SaveNotice::Quiet), SaveResult::Saved);
        ASSERT_EQ(WriteServiceLists(*h.engine), SaveResult::Saved);
        ASSERT_EQ(SaveSettings(*h.engine), SaveResult::Saved);
    }

    // Saves the two versions in turn until killed, writing a byte to done
    // after each whole round.
    [[noreturn]] void SaveForever(int done) {
        for (;;) {
            for (const Version& version : versions) SaveAll(version);
            const char round = 1;
            if (write(done, &round, 1) != 1) _exit(1);
        }
    }

    Harness h;
    std::array<Version, 2> versions;
    std::array<std::map<std::string, std::string>, 2> images;
};

TEST_F(CrashSafeSave, EveryFileIsTheOldOrTheNewImageAfterASigkill) {
    std::mt19937 random(20261212);
    std::array<int, 2> seen{};
    for (int kill = 0; kill < 60; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Wait for some whole rounds (none to two), then a little more, so
        // that the kill lands anywhere in a save.
        const int rounds = static_cast<int>(random() % 3);
        for (int r = 0; r < rounds; ++r) {
            char byte;
            pollfd ready{pipeEnds[0], POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 60000), 1) << "the saving child stopped";
            ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
        }
        usleep(static_cast<useconds_t>(random() % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;

        for (const char* file : kFiles) {
            const std::string bytes = ReadFile(h.dir.File(file));
            const bool old = bytes == images[0][file];
            const bool fresh = bytes == images[1][file];
            ASSERT_TRUE(old || fresh) << file << " after kill " << kill << " is neither image ("
                                      << bytes.size() << " bytes)";
            ++seen[fresh ? 1 : 0];
        }
    }
    // Both versions were on disk at some kill: the kills did land among saves.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace kestrune::testing
