// Private messages to the services: the checks every service shares
// (flooding, services ignore, the operator-only service), CTCP PING, and the
// hand-over to the service addressed.
#include <string>

#include "engine/engine.h"
#include "engine/flood.h"
#include "engine/handlers.h"
#include "engine/routing.h"
#include "net/line_words.h"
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

// The message's own words: word 1 is the command with its ':', rest k the
// message from word k on. Some clients send a bare "\001PING\001", with
// nothing to echo but itself.
bool IsBarePing(const LineWords& words) { return words.word[1] == ":\001PING\001"; }

bool IsCtcpPing(const LineWords& words) {
    return words.word[1] == ":\001PING" || IsBarePing(words);
}

void AnswerPing(Engine& engine, std::string_view serviceNick, std::string_view sender,
                const LineWords& words) {
    // Everything after the PING word goes back: clients send two numbers and
    // the closing \001, and read their lag from all of it. A bare PING goes
    // back whole.
    if (IsBarePing(words)) return engine.link.Reply(serviceNick, sender, words.RestText(1));
    std::string text = "\001PING ";
    text += words.rest[2];
    engine.link.Reply(serviceNick, sender, text);
}

void RefuseNonOper(Engine& engine, std::string_view sender, const OnlineUser& user,
                   const LineWords& words) {
    ++engine.figures.refusedNonOper;
    const std::string& operServ = engine.names.operServ;
    std::string text = "Failed " + operServ + " request by a nonoper ";
    text += sender;
    text += "!" + user.Address() + " : ";
    text += words.rest[1];
    engine.LogLine(text);
    engine.link.Reply(operServ, sender, "Sorry, only IRCops can use this service.");
}

void FillRequest(ServiceRequest& request, std::string_view sender, std::size_t e,
                 const LineWords& words) {
    request.sender = sender;
    request.user = e;
    const std::string command = FoldCase(words.word[1]);
    request.command = command.empty() ? command : command.substr(1);
    for (int k = 1; k <= 4; ++k) {
        request.arg[k] = words.word[1 + k];
        request.argRest[k] = words.rest[1 + k];
    }
    request.text = words.RestText(1);
}

}  // namespace

Service RouteToService(Engine& engine, const PrivateMessage& message, ServiceRequest& request) {
    const RuntimeNames& names = engine.names;
    const std::string_view sender = message.sender;
    const std::string_view target = message.target;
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
        engine.link.Reply(writtenName, sender,
                   "Please do not send messages so quickly.  Sending many messages in a short "
                   "period of time will degrade the general speed and performance of Services.");
        return Service::None;
    case FloodVerdict::Drop: ++engine.figures.refusedFlood; return Service::None;
    case FloodVerdict::Pass: break;
    }
    if (user.ServicesAccess == kAccessIgnored && !user.IsOper) {
        ++engine.figures.refusedIgnored;
        engine.link.Reply(writtenName, sender,
                   "You are not allowed to use services because you are on services ignore.  "
                   "Join " + names.operChannel + " to see why you were ignored.");
        return Service::None;
    }

    LineWords words;
    SplitLine(message.message, words);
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

void OnPrivmsg(Engine& engine, const PrivateMessage& message) {
    ServiceRequest request;
    const Service service = RouteToService(engine, message, request);
    if (service == Service::None) return;
    engine.figures.CountCommand(CountedAs(service), request.command);
    switch (service) {
    case Service::None: return;
    case Service::ChanServ: return ChanServCommand(engine, engine.link, request);
    case Service::MemoServ: return MemoServCommand(engine, engine.link, request);
    case Service::NickServ: return NickServCommand(engine, engine.link, request);
    case Service::OperServ: return OperServCommand(engine, engine.link, request);
    }
}

}  // namespace kestrune
