// services.conf: the input is the file. Start-up reads it, users arrive and
// the server queries that show its lists are asked, a REHASH reads it again,
// and a save writes it; the rewrite must read back and be written again byte
// for byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "engine/handlers.h"
#include "control/startup.h"
#include "support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrune;
    testing::Harness h;
    h.socket.keepLines = false;
    testing::WriteFile(h.dir.File("services.conf"),
                       std::string_view(reinterpret_cast<const char*>(data), size));
    h.engine->serviceListsLoaded = false;
    if (!RunStartup(*h.engine, true).completed) return 0;
    h.socket.SetConnected(true);
    CheckEngine(*h.engine);

    for (const char* line : {
             "NICK Joe 1 1700000000 joe host.example.org irc.example.net 0 :Joe",
             "NICK Ann 1 1700000000 ann clones.example irc.example.net 0 :Ann",
             "NICK Bot 1 1700000000 bot clones.example irc.example.net 0 :Bot",
             "NICK Guest 1 1700000000 guest clones.example irc.example.net 0 :Guest",
             "SERVER irc.example.net 1 :hub",
             ":Joe STATS k", ":Joe MOTD", ":Joe ADMIN", ":Joe INFO",
         }) {
        h.feed(line);
        CheckEngine(*h.engine);
    }
    OnRehash(*h.engine);
    CheckEngine(*h.engine);
    CheckServiceListsRewrite(*h.engine);
    CheckEngine(*h.engine);
    return 0;
}
