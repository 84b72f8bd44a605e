#pragma once
// SIGTERM and SIGINT to the headless program: it ends the way closing the
// window does. When the final save fails the program stays up, since ending
// would lose what is only in memory; it says so, and why, and the next
// signal tries the save again.
namespace kestrune {

class Engine;

// True when the program may end.
bool StopOnSignal(Engine& engine);

}  // namespace kestrune
