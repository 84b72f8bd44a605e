/*
 * Adapts the LinkEvents interface to the engine. The dialect's parser calls one method for each
 * event it reads from a line, and each method passes the event, together with the engine, to the
 * free handler for that event family. The object holds only a reference to its engine, which keeps
 * it as a member.
 */
#pragma once
// Hands each event the uplink's dialect reads to the handler that acts on it.
#include <string_view>

#include "link/link_events.h"

namespace kestrune {

class Engine;

class EventDispatch final : public LinkEvents {
public:
    explicit EventDispatch(Engine& engine) : engine_(engine) {}

    void OnPing(std::string_view token) override;
    void OnUplinkAccepted(const UplinkAccepted& event) override;
    void OnLinkError(const LinkError& event) override;
    void OnServerIntroduced(const ServerIntroduced& event) override;
    void OnServerQuit(const ServerQuit& event) override;
    void OnRehash() override;

    void OnUserIntroduced(const UserIntroduced& event) override;
    void OnNickChanged(const NickChanged& event) override;
    void OnUserQuit(const UserQuit& event) override;
    void OnUserKilled(const UserKilled& event) override;
    void OnUserModeChanged(const UserModeChanged& event) override;
    void OnBackFromAway(const BackFromAway& event) override;

    void OnChannelsJoined(const ChannelsJoined& event) override;
    void OnChannelModeChanged(const ChannelModeChanged& event) override;
    void OnTopicChanged(const TopicChanged& event) override;

    void OnPrivateMessage(const PrivateMessage& event) override;
    void OnServerQuery(const ServerQuery& event) override;
    void OnBanListEntry(const BanListEntry& event) override;
    void OnWhoReply(const WhoReply& event) override;
    // Unlike the other methods, this one builds its log line itself rather than passing the event
    // on to a handler.
    void OnOperatorBroadcast(const OperatorBroadcast& event) override;

private:
    Engine& engine_;
};

}  // namespace kestrune
