#pragma once
// Restarting and ending the running program. A restart replaces this
// process with a fresh run of the same executable, in the same mode and data
// directory, never with "-s" (so it connects at once).
#include <string>
#include <vector>

#include "engine/process_control.h"

namespace kestrune {

class QtProcessControl final : public ProcessControl {
public:
    QtProcessControl(bool headless, std::string dataDir);
    void RestartSelf() override;
    void Quit() override;

    // The arguments a restarted program gets.
    static std::vector<std::string> RestartArguments(bool headless);

private:
    bool headless_;
    std::string dataDir_;
};

}  // namespace kestrune
