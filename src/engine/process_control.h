#pragma once
// Ending and restarting the program: the front end knows how.
namespace kestrune {

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Start the program's own executable again (same mode, same data
    // directory, never with "-s"), then end this process.
    virtual void RestartSelf() = 0;
    virtual void Quit() = 0;
};

}  // namespace kestrune
