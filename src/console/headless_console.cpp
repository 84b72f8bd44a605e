/*
 * Sends the engine's console output to the standard streams for the headless front end: status
 * lines go to stdout and message boxes go to stderr. There is no setup guide to show.
 */
#include "console/headless_console.h"

#include <cstdio>

namespace kestrune {

void HeadlessConsole::SetStatus(std::string_view text) {
    FieldConsole::SetStatus(text);
    // The base class keeps the text in every case; an empty status is never printed, so clearing
    // it adds no blank line.
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void HeadlessConsole::MessageBox(std::string_view caption, std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
}

void HeadlessConsole::ShowSetupGuide() {}

}  // namespace kestrune
