/*
 * Runs the staff subcommands directly on the nick database file. List reads the databases as a
 * command and prints the staff by level. Set takes the instance lock, settles any interrupted
 * save, reads nicks.lst raw, finds the nick in a repaired copy and writes the raw image back with
 * only that record's level changed. The exit code is 0 for success, 1 for a failure or a bad value
 * and 2 for bad usage.
 */
#include "control/staff_command.h"

#include <cstdio>
#include <memory>

#include "control/db_command.h"
#include "control/instance_lock.h"
#include "control/text_table.h"
#include "state/staff_access.h"
#include "store/database_commit.h"
#include "store/database_image.h"
#include "store/database_repair.h"

namespace kestrune {
namespace {

void PrintUsage() {
    std::fputs("Usage: kestrune staff list\n"
               "       kestrune staff set <nick> <level>\n"
               "Levels: 0 none, 1 Services Operator, 2 Services Administrator,\n"
               "        3 Services Root Administrator\n",
               stderr);
}

std::string LevelText(int level) {
    if (level == 0) return "none";
    // A level the store does not know is printed as "unknown level N" instead of being refused.
    if (!IsStaffLevel(level)) return "unknown level " + std::to_string(level);
    return std::string(StaffLevelName(level));
}

int List(const std::string& dataDir) {
    const std::optional<StoredDatabases> stored = ReadDatabasesForCommand(dataDir);
    if (!stored) return 1;
    const NickStore& nicks = *stored->nicks;
    TextTable table({"Nick", "Level", ""});
    std::size_t staff = 0;
    // Highest level first, each in table order.
    for (int level = kServicesRoot; level >= kServicesOperator; --level) {
        // Records outside Operator to Root, including level 0, are never listed. The summary line
        // is printed even when it counts 0.
        for (std::uint16_t i = 1; i <= nicks.NickCount; ++i) {
            const NickRecord& record = nicks.NickTable[i];
            if (record.StaffLevel != level) continue;
            table.AddRow({Printable(record.Nick), std::to_string(level), LevelText(level)});
            ++staff;
        }
    }
    if (!table.empty()) std::fputs(table.Format().c_str(), stdout);
    std::printf("%zu services staff.\n", staff);
    return 0;
}

// The level as written: exactly one digit 0 to 3.
int ParseLevel(const std::string& text) {
    // Accepts only a single digit from 0 to 3, so "03", "+1" and " 2" all give -1.
    if (text.size() != 1 || text[0] < '0' || text[0] > '3') return -1;
    return text[0] - '0';
}

int Set(const std::string& dataDir, const std::string& nick, int level) {
    const std::string path = dataDir + "nicks.lst";
    // This check comes before the lock, so a directory without nicks.lst fails at once with a
    // plain message.
    if (!FileExists(path)) {
        std::fprintf(stderr, "kestrune: %s is not a registered nick (no nicks.lst in %s).\n",
                     Printable(nick).c_str(), dataDir.c_str());
        return 1;
    }
    std::string error;
    const std::unique_ptr<InstanceLock> lock =
        InstanceLock::Take(dataDir, "kestrune staff set", error);
    // The lock object lives until Set returns, so it covers both the read and the write. Taking it
    // fails while another holder runs on the directory, and the error names that holder.
    if (!lock) {
        std::fprintf(stderr, "kestrune: %s\n", error.c_str());
        return 1;
    }
    try {
        // A save the program did not finish is finished (or undone) first, as
        // start-up would: otherwise it would later be put over this change.
        for (const std::string& text : FinishInterruptedCommit(dataDir, kMainDatabases))
            std::fprintf(stderr, "kestrune: %s\n", text.c_str());
        // The file as it is, changed in one byte; the lookup runs on a
        // repaired copy, as start-up would see the file.
        auto image = std::make_unique<NickStore>();
        ReadImage(path, *image, kNickDatabaseKind);
        // WriteSentinel and RepairNickStore run only on the copy. The index found there is applied
        // to the unrepaired image, and only the image is written.
        auto lookup = std::make_unique<NickStore>(*image);
        WriteSentinel(*lookup);
        RepairNickStore(*lookup);
        const std::uint16_t index = FindNick(*lookup, nick);
        if (index == 0) {
            std::fprintf(stderr, "kestrune: %s is not a registered nick.\n",
                         Printable(nick).c_str());
            return 1;
        }
        image->NickTable[index].StaffLevel = static_cast<std::int8_t>(level);
        // The whole file is rewritten. A StoreError from any step in this block is printed and
        // makes Set exit with 1.
        WriteWholeFile(path, ImageBytes(*image));
        std::printf("%s: %s (%d)\n", Printable(image->NickTable[index].Nick).c_str(),
                    LevelText(level).c_str(), level);
    } catch (const StoreError& failure) {
        std::fprintf(stderr, "kestrune: %s\n", failure.what());
        return 1;
    }
    return 0;
}

}  // namespace

int RunStaffCommand(const std::vector<std::string>& words, const std::string& dataDir) {
    if (words.size() == 1 && words[0] == "list") return List(dataDir);
    if (words.size() == 3 && words[0] == "set") {
        const int level = ParseLevel(words[2]);
        if (level >= 0) return Set(dataDir, words[1], level);
        // A bad value, like the other commands' bad values; 2 is for usage.
        std::fprintf(stderr, "kestrune: the level must be 0, 1, 2 or 3, not \"%s\".\n",
                     Printable(words[2]).c_str());
        return 1;
    }
    // Any other word count or subcommand prints the usage and exits with 2.
    PrintUsage();
    return 2;
}

}  // namespace kestrune
