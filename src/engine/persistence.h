#pragma once
// The engine's side of the files: what to load and save and when, and what
// the operator and the network see of it (console fields, log lines, WALLOPS,
// message boxes). The store below reads and writes the bytes.
namespace kestrune {

class Engine;

// Skipped: the file did not load at start-up (or not in full) and is never
// written over; that is logged and is not a failure. Failed: the write
// failed and the operator was shown why.
enum class SaveResult { Saved, Skipped, Failed };
// Whether the database save is announced to the network with WALLOPS.
enum class SaveNotice { Quiet, Announced };

// Reads services.conf into the lists and shows the administrator data, the
// auto-greeting and the message of the day on the console. A bad line throws
// StoreError; the file is then not written over later in this run.
void ReadServiceLists(Engine& engine);
// The server's REHASH and SIGHUP: reads services.conf into new lists and puts
// them in force only when the whole file reads; otherwise the lists in force
// stay, and the operator and the log learn the line at fault. A good reading
// is logged. False when the file did not read.
bool ReloadServiceLists(Engine& engine);
// Rewrites services.conf from the lists and the console.
SaveResult WriteServiceLists(Engine& engine);

// Reads services.ni into engine.settings and fills the console fields. A
// file of the wrong size throws StoreError and is never written over.
void LoadSettings(Engine& engine);
// The console fields become engine.settings and are written to services.ni.
SaveResult SaveSettings(Engine& engine);

// Finishes or undoes the save a crash cut short (each database pair from one
// save, no temporary file left), then loads nicks.lst then chans.lst; logs
// what it finished, undid and repaired. A file of the wrong size, or a pair
// that cannot be made whole, throws StoreError; the databases are then not
// saved over it later.
void LoadDatabases(Engine& engine);
// Writes the backups when due (the first 15 minutes of every linked hour),
// then nicks.lst and chans.lst, each pair as one. An announced save sends the
// WALLOPS lines around it.
SaveResult SaveDatabases(Engine& engine, SaveNotice notice);

}  // namespace kestrune
