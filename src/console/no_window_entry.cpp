// A headless-only build: no window code is linked, so the window mode only
// says how the program runs.
#include <cstdio>

#include "console/window_entry.h"

namespace kestrune {

int RunWindow(int, char**, const CommandLine&) {
    std::fputs("kestrune: this build has no console window.\n", stderr);
    std::fputs(kRunHeadlessHint, stderr);
    return 2;
}

}  // namespace kestrune
