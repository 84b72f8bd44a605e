// The dispatcher: every received line goes through the dialect's parser, and
// the event it makes goes to its handler.
#include "engine/event_dispatch.h"

#include <string>

#include "engine/engine.h"
#include "engine/handlers.h"
#include "services/chan/channel_events.h"
#include "services/chan/join_enforcement.h"
#include "services/oper/user_modes.h"
#include "store/text.h"

namespace kestrune {

void Engine::HandleLine(std::string_view line) {
    reconnectOnClose = true;
    parser->Parse(line, events_);
    figures.CountReceived(line.size(), users.Count());
}

void EventDispatch::OnPing(std::string_view token) { engine_.link.Pong(token); }
void EventDispatch::OnUplinkAccepted(const UplinkAccepted& event) {
    OnUplinkServer(engine_, event.name);
}
void EventDispatch::OnServerIntroduced(const ServerIntroduced& event) {
    kestrune::OnServerIntroduced(engine_, event);
}
void EventDispatch::OnServerQuit(const ServerQuit& event) { OnSquit(engine_, event); }
void EventDispatch::OnRehash() { kestrune::OnRehash(engine_); }

void EventDispatch::OnUserIntroduced(const UserIntroduced& event) { OnNewUser(engine_, event); }
void EventDispatch::OnNickChanged(const NickChanged& event) { OnNickChange(engine_, event); }
void EventDispatch::OnUserQuit(const UserQuit& event) { OnQuit(engine_, event); }
void EventDispatch::OnUserKilled(const UserKilled& event) { OnKill(engine_, event); }
void EventDispatch::OnUserModeChanged(const UserModeChanged& event) {
    OnUserMode(engine_, engine_.link, event);
}
void EventDispatch::OnBackFromAway(const BackFromAway& event) {
    kestrune::OnBackFromAway(engine_, event);
}

void EventDispatch::OnChannelsJoined(const ChannelsJoined& event) {
    OnJoin(engine_, engine_.link, event);
}
void EventDispatch::OnChannelModeChanged(const ChannelModeChanged& event) {
    OnChannelMode(engine_, engine_.link, event);
}
void EventDispatch::OnTopicChanged(const TopicChanged& event) { OnTopic(engine_, engine_.link, event); }

void EventDispatch::OnPrivateMessage(const PrivateMessage& event) { OnPrivmsg(engine_, event); }
void EventDispatch::OnServerQuery(const ServerQuery& event) {
    kestrune::OnServerQuery(engine_, event);
}
void EventDispatch::OnBanListEntry(const BanListEntry& event) {
    kestrune::OnBanListEntry(engine_, event);
}
void EventDispatch::OnWhoReply(const WhoReply& event) { kestrune::OnWhoReply(engine_, event); }

void EventDispatch::OnOperatorBroadcast(const OperatorBroadcast& event) {
    std::string text;
    if (event.wallops) {
        text = "!";
        text += event.source;
        text += "! ";
    } else {
        text = "*** Global -- from ";
        text += event.source;
        text += ": ";
    }
    text += event.text;
    engine_.LogLine(text);
}

void EventDispatch::OnLinkError(const LinkError& event) {
    std::string text = "Received ERROR message ";
    text += event.message;
    engine_.LogLine(text);
    // A close that names a person, not a server, is worth an immediate
    // reconnect; a refused link is not. Before the uplink has accepted the
    // link every ERROR is a refusal, whatever its shape: "Closing Link:
    // [1.2.3.4] (Link denied (...))" would otherwise pass for a person's
    // close and be retried until the server throttles us.
    engine_.reconnectOnClose = engine_.linkEstablished &&
                               StrMatch("Closing Link: *[*] * (*)", event.message) &&
                               event.closer.find('.') == std::string_view::npos;
    if (!engine_.reconnectOnClose) ++engine_.figures.linksRefused;
    ShowLinkHint(engine_);
}

}  // namespace kestrune
