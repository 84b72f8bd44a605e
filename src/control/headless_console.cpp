/*
 * Sends the console's output to the terminal: status lines to standard output and message boxes to
 * standard error, each flushed at once.
 */
#include "control/headless_console.h"

#include <cstdio>

#include "control/setup_guide_text.h"
#include "control/text_wrap.h"

namespace kestrune {
namespace {

void PrintLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void HeadlessConsole::SetStatus(std::string_view text) {
    FieldConsole::SetStatus(text);
    // An empty status is still stored but prints no blank line.
    if (!text.empty()) PrintLine(stdout, text);
}

void HeadlessConsole::MessageBox(std::string_view caption, std::string_view text) {
    std::string line(caption);
    line += ": ";
    line += text;
    PrintLine(stderr, line);
}

void HeadlessConsole::ShowSetupGuide() {
    // The guide is wrapped to 79 columns before printing and is followed by the first-run note.
    const std::string guide = WrapText(SetupGuideText(), 79);
    std::fwrite(guide.data(), 1, guide.size(), stdout);
    PrintLine(stdout,
              "\nThis is the first run: Kestrune does not connect now. Stop it (Ctrl-C), set the "
              "link\nwith \"kestrune config set\", and start it again.");
}

}  // namespace kestrune
