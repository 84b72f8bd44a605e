#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kestrune {

// A file the program cannot take: the message names the file and why.
// Start-up shows it in a message box and stops there.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line of services.conf that stops its reading; line counts from 1. The
// message is the line's own problem, without the line number.
class ServiceListsLineError : public StoreError {
public:
    ServiceListsLineError(const std::string& message, std::size_t line)
        : StoreError(message), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

}  // namespace kestrune
