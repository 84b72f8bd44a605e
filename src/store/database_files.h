#pragma once
// nicks.lst, chans.lst and their .bak copies: byte images of the nick store
// and the channel table.
#include "store/store_error.h"

namespace kestrune {

class Engine;

// Loads nicks.lst then chans.lst (each created empty when missing) and repairs
// what a loaded file may hold. A file of the wrong size throws StoreError and
// is left as it was; the tables are then not touched by it and the databases
// are not saved over it later in this run.
void LoadDatabases(Engine& engine);
// Writes the backups when due (the first 15 minutes of every linked hour),
// then nicks.lst and chans.lst. announce sends the WALLOPS lines around the
// save. A failed write is shown in a message box and returns false.
bool SaveDatabases(Engine& engine, bool announce);
// Drops nicks and channels unused for longer than the expiry threshold.
void ExpireRecords(Engine& engine);

// The expiry threshold, in the unit of the stored stamps: days.
inline constexpr double kExpiryThreshold = 1814400.0;

}  // namespace kestrune
