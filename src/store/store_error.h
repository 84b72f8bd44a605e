#pragma once
#include <stdexcept>

namespace kestrune {

// A file the program cannot take: the message names the file and why.
// Start-up shows it in a message box and stops there.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kestrune
