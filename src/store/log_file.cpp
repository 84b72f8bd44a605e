/*
 * Keeps services.log open for appending between calls. OpenLog records the path and writes the
 * start lines, and ReopenLog later opens that same path again. Every write goes through WriteRaw,
 * which adds CR LF and does nothing while no file is open, and each public write flushes at once.
 */
#include "store/log_file.h"

#include <cerrno>
#include <cstring>

namespace kestrune {

LogFile::~LogFile() { CloseLog(); }

bool LogFile::OpenLog(const std::string& dataDir, DateTime now) {
    // Closing first lets OpenLog be called again without leaving the earlier handle open.
    CloseLog();
    const std::string path = dataDir + "services.log";
    bool firstRun = false;
    // The probe has to run before the append open, which would create the file and hide a first
    // run.
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        firstRun = true;
    }
    path_ = path;
    OpenForAppending();
    WriteDirect(" ");
    WriteDirect("*** " + std::string(kProgramVersion) + " started at " + FormatDateTime(now));
    Flush();
    return firstRun;
}

void LogFile::OpenForAppending() {
    file_ = std::fopen(path_.c_str(), "ab");
    // Cleared first, so a successful reopen drops the message of an earlier failure.
    openError_.clear();
    if (!file_) {
        openError_ = "Cannot open " + path_ + " for writing: " + std::strerror(errno) +
                     ". The program runs without its log.";
    }
}

void LogFile::ReopenLog() {
    if (path_.empty()) return;  // never opened
    CloseLog();
    OpenForAppending();
}

void LogFile::WriteRaw(std::string_view text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fwrite("\r\n", 1, 2, file_);
}

void LogFile::LogLine(std::string_view text, DateTime now) {
    if (!file_) return;
    std::string line;
    line.reserve(text.size() + 24);
    line += '[';
    line += FormatDateTime(now);
    line += "] ";
    line += text;
    WriteRaw(line);
    // Flushed at once so an operator tailing the log sees it live and a
    // crash loses nothing.
    Flush();
}

void LogFile::WriteDirect(std::string_view text) {
    WriteRaw(text);
    Flush();
}

void LogFile::Flush() {
    if (file_) std::fflush(file_);
}

void LogFile::CloseLog() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace kestrune
