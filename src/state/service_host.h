#pragma once
// What a service asks of the program that owns the files, the link and the
// process. The engine implements it; tests may fake it.
#include <string_view>

namespace kestrune {

class ServiceHost {
public:
    virtual ~ServiceHost() = default;

    // Rewrites services.conf from the lists; false when it was not written
    // (the file did not load at start-up, or the write failed).
    virtual bool SaveServiceLists() = 0;
    // False while services.conf must not be written over: it was not read in
    // full at start-up or at the last REHASH.
    virtual bool ServiceListsWritable() const = 0;
    // nicks.lst and chans.lst; announce sends the WALLOPS around the save.
    // False only when a write failed (the console was told).
    virtual bool SaveDatabaseFiles(bool announce) = 0;
    // As the console's Save Options: the console's names and settings to
    // services.ni, the administrator data and the lists to services.conf.
    // False only when a write failed.
    virtual bool SaveSettingsAndLists() = 0;
    // Sends what is queued and closes the link; nobody is online any more.
    virtual void CloseLink() = 0;
    // The console back on its link page, showing status.
    virtual void ShowDisconnected(std::string_view status) = 0;
    // The system beep; nothing without a window.
    virtual void Beep() = 0;
    // A fresh run of the program in the same mode and data directory; this
    // one ends.
    virtual void RestartProgram() = 0;
    // The program ends with exit code 0.
    virtual void QuitProgram() = 0;
};

}  // namespace kestrune
