// Private messages to the services: the checks every service shares
// (flooding, services ignore, the operator-only service), CTCP PING, and the
// hand-over to the service addressed.
#include <string>

#include "engine/engine.h"
#include "engine/flood.h"
#include "engine/handlers.h"
#include "state/replies.h"
#include "engine/routing.h"
#include "store/text.h"

namespace kestrune {
namespace {

// The target folded and cut before its '@' (which folds to '`'), so that
// "NickServ@<server>" routes like "nickserv".
std::string RoutingTarget(std::string_view target) {
    std::string routing = FoldCase(target);
    const std::size_t at = routing.find('`');
    if (at != std::string::npos) routing.resize(at);
    return routing;
}

CountedService CountedAs(Service service) {
    switch (service) {
    case Service::ChanServ: return CountedService::ChanServ;
    case Service::MemoServ: return CountedService::MemoServ;
    case Service::OperServ: return CountedService::OperServ;
    default: return CountedService::NickServ;
    }
}

bool IsCtcpPing(const LineWords& words) { return words.word[4] == ":\001PING"; }

void AnswerPing(Engine& engine, std::string_view serviceNick, std::string_view sender,
                const LineWords& words) {
    // Everything after the PING word goes back: clients send two numbers and
    // the closing \001, and read their lag from all of it.
    std::string text = "\001PING ";
    text += words.rest[5];
    SendNotice(engine, serviceNick, sender, text);
}

void RefuseNonOper(Engine& engine, std::string_view sender, const OnlineUser& user,
                   const LineWords& words) {
    ++engine.figures.refusedNonOper;
    const std::string& operServ = engine.names.operServ;
    std::string text = "Failed " + operServ + " request by a nonoper ";
    text += sender;
    text += "!" + user.Address() + " : ";
    text += words.rest[4];
    engine.LogLine(text);
    SendNotice(engine, operServ, sender, "Sorry, only IRCops can use this service.");
}

void FillRequest(ServiceRequest& request, std::string_view sender, std::size_t e,
                 const LineWords& words) {
    request.sender = sender;
    request.user = e;
    const std::string command = FoldCase(words.word[4]);
    request.command = command.empty() ? command : command.substr(1);
    for (int k = 1; k <= 4; ++k) {
        request.arg[k] = words.word[4 + k];
        request.argRest[k] = words.rest[4 + k];
    }
    request.text = words.RestText(4);
}

}  // namespace

Service RouteToService(Engine& engine, const LineWords& words, ServiceRequest& request) {
    const RuntimeNames& names = engine.names;
    const std::string_view sender = words.Source();
    const std::string_view target = words.word[3];
    const std::string routing = RoutingTarget(target);
    const std::string chanServ = FoldCase(names.chanServ);
    const std::string memoServ = FoldCase(names.memoServ);
    const std::string nickServ = FoldCase(names.nickServ);
    const std::string operServ = FoldCase(names.operServ);
    if (routing != chanServ && routing != memoServ && routing != nickServ && routing != operServ)
        return Service::None;

    // A sender the table does not know has nowhere to count its messages and
    // no rights: it is not served.
    const std::size_t e = engine.users.FindOnline(sender);
    if (e == 0) return Service::None;
    OnlineUser& user = engine.users[e];
    // The warnings come from the service name as the user wrote it, without
    // an "@<server>" that would make the prefix name no client at all.
    const std::string_view writtenName = target.substr(0, routing.size());

    switch (FloodStep(user)) {
    case FloodVerdict::Warn:
        ++engine.figures.refusedFlood;
        SendNotice(engine, writtenName, sender,
                   "Please do not send messages so quickly.  Sending many messages in a short "
                   "period of time will degrade the general speed and performance of Services.");
        return Service::None;
    case FloodVerdict::Drop: ++engine.figures.refusedFlood; return Service::None;
    case FloodVerdict::Pass: break;
    }
    if (user.ServicesAccess == kAccessIgnored && !user.IsOper) {
        ++engine.figures.refusedIgnored;
        SendNotice(engine, writtenName, sender,
                   "You are not allowed to use services because you are on services ignore.  "
                   "Join " + names.operChannel + " to see why you were ignored.");
        return Service::None;
    }

    const std::string folded = FoldCase(target);
    if (IsCtcpPing(words) && folded == operServ) {
        AnswerPing(engine, names.operServ, sender, words);
        return Service::None;
    }
    if (routing == operServ && !user.IsOper) {
        RefuseNonOper(engine, sender, user, words);
        return Service::None;
    }
    if (IsCtcpPing(words)) {
        const std::string* answering = folded == nickServ   ? &names.nickServ
                                       : folded == memoServ ? &names.memoServ
                                       : folded == chanServ ? &names.chanServ
                                                            : nullptr;
        if (answering) {
            AnswerPing(engine, *answering, sender, words);
            return Service::None;
        }
    }

    FillRequest(request, sender, e, words);
    if (routing == chanServ) return Service::ChanServ;
    if (routing == memoServ) return Service::MemoServ;
    if (routing == nickServ) return Service::NickServ;
    // The operator service, by its nick or as "OperServ@<server>"; the
    // sender is an IRC operator (checked above).
    return Service::OperServ;
}

// ":<sender> PRIVMSG <target> :<command> <arguments>"
void OnPrivmsg(Engine& engine, const LineWords& words) {
    ServiceRequest request;
    const Service service = RouteToService(engine, words, request);
    if (service == Service::None) return;
    engine.figures.CountCommand(CountedAs(service), request.command);
    switch (service) {
    case Service::None: return;
    case Service::ChanServ: return ChanServCommand(engine, request);
    case Service::MemoServ: return MemoServCommand(engine, request);
    case Service::NickServ: return NickServCommand(engine, request);
    case Service::OperServ: return OperServCommand(engine, request);
    }
}

}  // namespace kestrune
