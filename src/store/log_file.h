#pragma once
// services.log: the append-only record of starts, stops, link events and
// privileged commands. Lines end in CR LF.
#include <cstdio>
#include <string>
#include <string_view>

#include "store/date_time.h"
#include "store/product.h"

namespace kestrune {

class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // Opens services.log in dataDir for appending and writes the blank line
    // and the start line. Returns true when the file had to be created: the
    // program's first run. A log that cannot be opened leaves OpenError()
    // saying why; the program then runs without one.
    bool OpenLog(const std::string& dataDir, DateTime now);
    const std::string& OpenError() const { return openError_; }
    // Closes the file and opens services.log again for appending, creating
    // it when missing: after a rotation, new lines go to the new file. The
    // start lines are not written again. OpenError() says why it failed.
    void ReopenLog();
    // "[<date time>] <text>"
    void LogLine(std::string_view text, DateTime now);
    // A start or stop line, written without the bracketed prefix.
    void WriteDirect(std::string_view text);
    void CloseLog();
    bool IsOpen() const { return file_ != nullptr; }
    void Flush();

private:
    void WriteRaw(std::string_view text);
    void OpenForAppending();
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string openError_;
};

}  // namespace kestrune
