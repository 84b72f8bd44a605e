/*
 * Finds the first table row whose word matches the call's command and runs its handler, provided
 * the caller's ServicesAccess reaches that row's minimum.
 */
#include "services/command_table.h"

namespace kestrune {

bool RunCommand(std::span<const CommandRow> table, const ServiceCall& call) {
    for (const CommandRow& row : table) {
        if (row.word != call.request.command) continue;
        if (row.minimumAccess != kAnyone && call.Caller().ServicesAccess < row.minimumAccess)
            return false;
        if (row.handler) row.handler(call);
        return true;
    }
    return false;
}

}  // namespace kestrune
