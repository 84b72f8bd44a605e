#pragma once
// The engine's side of the files: what to load and save and when, and what
// the operator and the network see of it (console fields, log lines, WALLOPS,
// message boxes). The store below reads and writes the bytes.
namespace kestrune {

class Engine;

// Reads services.conf into the lists and shows the administrator data, the
// auto-greeting and the message of the day on the console. A bad line throws
// StoreError; the file is then not written over later in this run.
void ReadServiceLists(Engine& engine);
// Rewrites services.conf from the lists and the console. False when it was
// not written: it did not load in full (logged), or the write failed (shown
// in a message box).
bool WriteServiceLists(Engine& engine);

// Reads services.ni into engine.settings and fills the console fields. A
// file of the wrong size throws StoreError and is never written over.
void LoadSettings(Engine& engine);
// The console fields become engine.settings and are written to services.ni.
// False when not written: not loaded at start-up (logged), or the write
// failed (shown in a message box).
bool SaveSettings(Engine& engine);

// Loads nicks.lst then chans.lst and logs their repairs. A file of the wrong
// size throws StoreError; the databases are then not saved over it later.
void LoadDatabases(Engine& engine);
// Writes the backups when due (the first 15 minutes of every linked hour),
// then nicks.lst and chans.lst. announce sends the WALLOPS lines around the
// save. A failed write is shown in a message box and returns false.
bool SaveDatabases(Engine& engine, bool announce);

}  // namespace kestrune
