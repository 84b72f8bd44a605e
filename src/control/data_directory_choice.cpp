/*
 * Picks the data directory in order: the option, then the environment value, then the program's
 * directory. A program under /usr or in an unwritable directory uses the system directory instead.
 */
#include "control/data_directory_choice.h"

namespace kestrune {
namespace {

bool IsSystemPath(const std::string& dir) { return dir == "/usr" || dir.starts_with("/usr/"); }

}  // namespace

std::string ChooseDataDirectory(const DataDirectorySources& sources) {
    std::string dir = sources.option;
    if (dir.empty()) dir = sources.environment;
    if (dir.empty()) {
        const bool installed =
            IsSystemPath(sources.programDirectory) || !sources.programDirectoryWritable;
        dir = installed ? kSystemDataDirectory : sources.programDirectory;
    }
    // An empty result stays empty. Otherwise a slash is added only when missing, so "/srv/k"
    // becomes "/srv/k/".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace kestrune
