// NickServ: the command dispatch. The tests run in table order and the first
// that applies handles the message.
#include <limits>
#include <string_view>

#include "link/engine.h"
#include "services/nick/nick_commands.h"
#include "services/nick/nick_reply.h"
#include "services/nick/staff_commands.h"
#include "services/oper/staff_levels.h"
#include "services/service_request.h"

namespace kestrune {

namespace {

using Command = void (*)(Engine&, const ServiceRequest&);

struct DispatchRow {
    std::string_view word;
    int minimumAccess;  // the caller's ServicesAccess needed; below it the word is unknown
    Command handler;    // nullptr: accepted and ignored
};

// Services-ignored IRC operators (-1) are served too.
constexpr int kAnyone = std::numeric_limits<int>::min();

const DispatchRow kDispatch[] = {
    {"sidentify", kAnyone, nullptr},
    {"banish", kServicesAdministrator, NickServBanish},
    {"register", kAnyone, NickServRegister},
    {"drop", kAnyone, NickServDrop},
    {"stats", kAnyone, NickServStats},
    {"access", kAnyone, NickServAccess},
    {"ghost", kAnyone, NickServRecovery},
    {"recover", kAnyone, NickServRecovery},
    {"release", kAnyone, NickServRecovery},
    {"info", kAnyone, NickServInfo},
    {"override", kServicesAdministrator, NickServOverride},
    {"id", kAnyone, NickServIdentify},
    {"identify", kAnyone, NickServIdentify},
    {"acc", kAnyone, NickServAcc},
    {"getpass", kAnyone, NickServGetpass},
    {"set", kAnyone, NickServSet},
    {"help", kAnyone, NickServHelp},
};

}  // namespace

void NickServCommand(Engine& engine, const ServiceRequest& request) {
    // Every command may read or change the caller's entry; a sender the user
    // table does not know is not served.
    if (request.user == 0 || request.user > engine.users.Count()) return;
    const int callerAccess = engine.users[request.user].ServicesAccess;
    for (const DispatchRow& row : kDispatch) {
        if (row.word != request.command) continue;
        if (callerAccess < row.minimumAccess) break;
        if (row.handler) row.handler(engine, request);
        return;
    }
    NickUnknownCommand(engine, request, request.command);
}

}  // namespace kestrune
