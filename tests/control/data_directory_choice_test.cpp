/*
 * Checks the order in which ChooseDataDirectory settles on a directory: the given option, then the
 * environment value, then the program's own directory. A program under /usr/ or /opt/ gets
 * /var/lib/kestrune/ even when its directory is writable. Every answer ends in one slash.
 */
#include <gtest/gtest.h>

#include "control/data_directory_choice.h"

namespace kestrune::testing {
namespace {

TEST(DataDirectoryChoice, TheFirstGivenWinsAndAnInstalledProgramUsesVarLib) {
    struct Case {
        const char* option;
        const char* environment;
        const char* programDirectory;
        bool writable;
        const char* chosen;
    };
    // "/usrlocal/bin" is kept as it is, so the installed prefixes match only whole path parts, not
    // any text that begins the same way.
    const Case cases[] = {
        {"/srv/irc", "/home/k", "/usr/bin", false, "/srv/irc/"},
        {"data", "", "/opt/k", true, "data/"},
        {"", "/home/k/", "/usr/bin", false, "/home/k/"},
        {"", "", "/home/k/build", true, "/home/k/build/"},
        {"", "", "/usr/bin", false, "/var/lib/kestrune/"},
        // root can write /usr/local/bin; it is still an installed program.
        {"", "", "/usr/local/bin", true, "/var/lib/kestrune/"},
        {"", "", "/opt/kestrune/bin", false, "/var/lib/kestrune/"},
        {"", "", "/usrlocal/bin", true, "/usrlocal/bin/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDataDirectory({c.option, c.environment, c.programDirectory, c.writable}),
                  c.chosen)
            << c.option << "|" << c.environment << "|" << c.programDirectory;
    }
}

}  // namespace
}  // namespace kestrune::testing
