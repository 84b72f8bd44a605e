/*
 * Reads the three things start-up reads from the data directory, writes nothing, and prints one
 * line per finding: services.ni first, then services.conf, then the databases. Each check reports
 * into one shared Findings, which prints every line to standard output but counts only problems. A
 * StoreError from a reader becomes a single problem instead of ending the run, so the later checks
 * still take place. RunCheckCommand then turns the count into the verdict line and the exit code.
 */
#include "control/check_command.h"

#include <cstdio>

#include "store/database_image.h"
#include "store/file_io.h"
#include "store/service_lists.h"
#include "store/settings_file.h"
#include "store/store_error.h"

namespace kestrune {
namespace {

// What the check found, file by file; any problem makes the start unclean.
class Findings {
public:
    // Only Problem counts toward the verdict. Fine prints in the same "file: text" form and leaves
    // the count alone.
    void Problem(const std::string& file, const std::string& text) {
        std::printf("%s: %s\n", file.c_str(), text.c_str());
        ++problems_;
    }
    void Fine(const std::string& file, const std::string& text) {
        std::printf("%s: %s\n", file.c_str(), text.c_str());
    }
    int problems() const { return problems_; }

private:
    int problems_ = 0;
};

void CheckSettings(const std::string& dataDir, Findings& findings) {
    // dataDir ends with a separator, so plain concatenation gives the file's path.
    const std::string path = dataDir + "services.ni";
    if (!FileExists(path)) {
        findings.Fine("services.ni", "missing; a start creates it with the defaults (the first run)");
        return;
    }
    try {
        ReadSettingsFile(path);
        findings.Fine("services.ni", "ok");
    } catch (const StoreError& error) {
        findings.Problem("services.ni", std::string(error.what()) + " A start stops here.");
    }
}

void CheckServiceListsFile(const std::string& dataDir, Findings& findings) {
    const std::string path = dataDir + "services.conf";
    if (!FileExists(path)) {
        findings.Fine("services.conf", "missing; a start creates it empty");
        return;
    }
    try {
        // Each string CheckServiceLists returns is one problem. For example, two bad lines print
        // two problems and no "ok".
        const std::vector<std::string> problems = CheckServiceLists(ReadWholeFile(path));
        for (const std::string& problem : problems) findings.Problem("services.conf", problem);
        if (problems.empty()) findings.Fine("services.conf", "ok");
    } catch (const StoreError& error) {
        findings.Problem("services.conf", error.what());
    }
}

void CheckDatabases(const std::string& dataDir, Findings& findings) {
    try {
        const StoredDatabases stored = ReadStoredDatabases(dataDir);
        for (const std::string& repair : stored.repairs) {
            // "<file>: <repair>"
            const std::size_t colon = repair.find(": ");
            // Every repair start-up would make counts as a problem, since the files would change
            // on start.
            findings.Problem(repair.substr(0, colon),
                             "start-up would repair: " + repair.substr(colon + 2));
        }
        // stored.nicks is dereferenced only when the file was found. A missing file is fine and
        // reads as a first run.
        findings.Fine("nicks.lst", stored.nicksFileFound
                                       ? std::to_string(stored.nicks->NickCount) + " nicks"
                                       : "missing; a start creates it empty");
        findings.Fine("chans.lst", stored.channelsFileFound
                                       ? std::to_string(stored.channels->ChannelCount) + " channels"
                                       : "missing; a start creates it empty");
    } catch (const StoreError& error) {
        findings.Problem("databases", std::string(error.what()) + " A start stops here.");
    }
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& words, const std::string& dataDir) {
    if (!words.empty()) {
        std::fputs("Usage: kestrune check\n", stderr);
        return 2;
    }
    Findings findings;
    CheckSettings(dataDir, findings);
    CheckServiceListsFile(dataDir, findings);
    CheckDatabases(dataDir, findings);
    // Zero problems is the only clean case. Missing files alone still give exit code 0.
    if (findings.problems() == 0) {
        std::puts("A start would be clean.");
        return 0;
    }
    // The plural follows the count: 1 prints "1 problem.", 3 prints "3 problems.".
    std::printf("A start would not be clean: %d problem%s.\n", findings.problems(),
                findings.problems() == 1 ? "" : "s");
    return 1;
}

}  // namespace kestrune
