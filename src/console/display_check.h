#pragma once
// Whether a window can be opened at all. Qt ends the process when it cannot
// reach a display, so the program asks first and explains instead.
namespace kestrune {

bool DisplayAvailable();

}  // namespace kestrune
