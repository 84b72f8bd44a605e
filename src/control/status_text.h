#pragma once
// The status report as "kestrune status" prints it, and as JSON for
// "kestrune status --json" and GET /status. Nothing here shows a password,
// an e-mail address or a memo: the report holds none.
#include <string>

#include "control/status_history.h"
#include "control/status_report.h"

namespace kestrune {

// One line for the window's status bar.
std::string StatusLine(const StatusReport& report);
// A short summary, one topic a line.
std::string StatusSummaryText(const StatusReport& report);
// The whole report; with history, the samples of the last hour as well.
std::string StatusJson(const StatusReport& report, const StatusHistory* history);

}  // namespace kestrune
