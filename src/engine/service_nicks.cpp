/*
 * Tells whether a nick matches any of the four configured service nicks, comparing each one with
 * SameFolded.
 */
#include "engine/service_nicks.h"

#include "engine/engine.h"
#include "store/text.h"

namespace kestrune {

bool IsServiceNick(const Engine& engine, std::string_view nick) {
    const RuntimeNames& n = engine.names;
    return SameFolded(nick, n.operServ) || SameFolded(nick, n.nickServ) ||
           SameFolded(nick, n.memoServ) || SameFolded(nick, n.chanServ);
}

}  // namespace kestrune
