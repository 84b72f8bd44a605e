#include "console/qt_process_control.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrune {

QtProcessControl::QtProcessControl(bool headless, std::string dataDir)
    : headless_(headless), dataDir_(std::move(dataDir)) {}

std::vector<std::string> QtProcessControl::RestartArguments(bool headless) {
    if (headless) return {"--headless"};
    return {};
}

void QtProcessControl::RestartSelf() {
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    std::vector<std::string> arguments = RestartArguments(headless_);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The data directory goes with the new run even when it was the
    // program's own directory.
    ::setenv("KESTRUNE_HOME", dataDir_.c_str(), 1);
    std::fflush(stdout);
    std::fflush(stderr);
    // Replacing the process keeps its id, so a service manager watching it
    // sees the same program come back.
    ::execv(program.c_str(), argv.data());
    std::perror("kestrune: restart failed");
    Quit();
}

void QtProcessControl::Quit() {
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

}  // namespace kestrune
