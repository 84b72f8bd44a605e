// The link to the uplink as a server of our own: the handshake, the four
// service clients, a killed client put back, juped servers kept in place,
// and the configuration hint shown when the uplink refuses the link.
#include "engine/uplink.h"

#include <array>
#include <string>
#include <vector>

#include "engine/config_mode.h"
#include "engine/console_settings.h"
#include "engine/engine.h"
#include "engine/handlers.h"
#include "engine/refused_link.h"
#include "link/dialect_switch.h"
#include "services/nick/enforcement.h"
#include "store/text.h"

namespace kestrune {

namespace {

// The four clients in the order they are introduced. The user name and real
// name do not follow the configured nick.
struct ServiceClient {
    std::string RuntimeNames::*nick;
    std::string_view userName;
    std::string_view realName;
};

constexpr std::array<ServiceClient, 4> kServiceClients = {{
    {&RuntimeNames::operServ, "OperServ", "Operator Service"},
    {&RuntimeNames::nickServ, "NickServ", "Nickname Service"},
    {&RuntimeNames::memoServ, "MemoServ", "Memo Service"},
    {&RuntimeNames::chanServ, "ChanServ", "Channel Service"},
}};


void IntroduceService(Engine& engine, const ServiceClient& client) {
    const std::string& nick = engine.names.*client.nick;
    engine.link.IntroduceClient(nick, client.userName, client.realName);
}

void SetOperServModes(Engine& engine) {
    const std::string& nick = engine.names.operServ;
    engine.link.SetClientModes(nick, "+iow");
}

// The juped server is put back: the uplink drops what it knows of the name
// and learns it as ours.
void AnnounceJupe(Engine& engine, const JupeEntry& jupe) {
    const std::string name = jupe.ServerName.str();
    engine.link.RemoveServer(name, "Juped Server");
    engine.link.IntroduceServer(name, "Juped: " + jupe.Reason.str());
}

// A server name from line word 3, without a leading ':' and folded.
std::string FoldedServerName(std::string_view word) {
    if (!word.empty() && word.front() == ':') word.remove_prefix(1);
    return FoldCase(word);
}

}  // namespace

void SendHandshake(Engine& engine) {
    // The engine's link is the switch it made; the setting in the console
    // now chooses the dialect of this link.
    auto& dialects = static_cast<DialectSwitch&>(engine.link);
    const LinkSettings chosen = LinkSettingsFromConsole(engine.console);
    if (chosen.serverType == ServerType::Inspircd3) {
        dialects.UseInspircd(chosen.sid);
    } else {
        dialects.UseClassic();
    }
    engine.figures.dialect = ServerTypeName(chosen.serverType);
    engine.link.Handshake(engine.console.Field(ConsoleField::pass),
                          engine.console.Field(ConsoleField::servername),
                          engine.console.Field(ConsoleField::ServComment));
}

void OnUplinkServer(Engine& engine, std::string_view uplinkName) {
    EnterConfigMode(engine, ConfigMode::Running);
    engine.console.SetStatus("Connected to " + engine.linkHost + " on port " +
                             std::to_string(engine.socket.RemotePort()) + ".");
    engine.console.SetCaption(std::string(kProgramVersion) + " - Running Mode");
    engine.uptimeMinutes = 0;
    engine.linkEstablished = true;
    ++engine.figures.linksEstablished;
    engine.figures.uplinkName.assign(uplinkName);
    engine.connectTries = 0;  // the series that led here has succeeded
    ResetSlowRetry(engine);
    // The burst that follows brings the users of this link; whatever was
    // being enforced concerned users, or an enforcer, of an earlier one.
    ForgetEarlierEnforcement(*engine.nicks);
    engine.LogLine("Establishing services...");
    engine.link.Wallops("Establishing Services...");
    for (const ServiceClient& client : kServiceClients) IntroduceService(engine, client);
    SetOperServModes(engine);
    engine.link.Wallops("Services have been Established.");
    const ServiceLists& lists = engine.lists;
    for (std::size_t i = 1; i <= lists.AutoKillCount; ++i) {
        const AutoKillEntry& akill = lists.AutoKillList[i];
        engine.link.AddAutoKill(akill.HostMask.view(), akill.UserMask.view());
    }
    for (std::size_t i = 1; i <= lists.JupeCount; ++i) AnnounceJupe(engine, lists.JupeList[i]);
    engine.LogLine("Services have been established.");
}

void OnServiceKilled(Engine& engine, const UserKilled& event) {
    const std::string_view killer = event.killer;
    const std::string_view victim = event.victim;
    const std::string_view reason = event.reason;
    std::string about(killer);
    about += " killed ";
    about += victim;
    about += ' ';
    about += reason;
    engine.link.Wallops("Services restarting because " + about);
    engine.LogLine("SERVICE KILL!!! " + about);
    engine.link.KillUser(engine.names.serverName, killer,
                         "Services (Don't kill any of our services.)");
    for (const ServiceClient& client : kServiceClients) {
        if (!SameFolded(engine.names.*client.nick, victim)) continue;
        IntroduceService(engine, client);
        if (client.nick == &RuntimeNames::operServ) SetOperServModes(engine);
    }
    engine.socket.Flush();
}

void OnSquit(Engine& engine, const ServerQuit& event) {
    const std::string name = FoldedServerName(event.name);
    bool juped = false;
    for (std::size_t i = 1; i <= engine.lists.JupeCount; ++i) {
        const JupeEntry& jupe = engine.lists.JupeList[i];
        if (FoldCase(jupe.ServerName) != name) continue;
        AnnounceJupe(engine, jupe);
        juped = true;
    }
    if (!juped) return;
    engine.link.Reply(engine.names.operServ, event.source,
                      "Do not /SQUIT juped servers, for " + name + " is a juped server.");
}

void OnServerIntroduced(Engine& engine, const ServerIntroduced& event) {
    const std::string name = FoldedServerName(event.name);
    for (std::size_t i = 1; i <= engine.lists.JupeCount; ++i) {
        const JupeEntry& jupe = engine.lists.JupeList[i];
        if (FoldCase(jupe.ServerName) != name) continue;
        AnnounceJupe(engine, jupe);
        return;
    }
}

namespace {

std::string JoinedHintLines(const Engine& engine, std::string_view password,
                            std::string_view separator) {
    // For the host the link was opened to.
    const std::vector<std::string> lines = ServerConfLines(
        engine.console, engine.linkHost, password, "<IP or hostname of comp running services>");
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += separator;
        text += line;
    }
    return text;
}

}  // namespace

std::string LinkHintText(const Engine& engine) {
    return JoinedHintLines(engine, engine.console.Field(ConsoleField::pass), "\n\r");
}

std::string MaskedLinkHintText(const Engine& engine) {
    return JoinedHintLines(engine, "<password>", "\n");
}

void ShowLinkHint(Engine& engine) {
    engine.settings.AutoReconnect = 0;
    engine.console.SetChecked(ConsoleCheck::AutoConnect, false);
    // A server may send more than one ERROR as it drops the link; the
    // operator needs the hint once for it.
    if (engine.linkHintShown) return;
    engine.linkHintShown = true;
    const bool inspircd =
        LinkSettingsFromConsole(engine.console).serverType == ServerType::Inspircd3;
    const std::string_view title =
        inspircd ? "Add these lines to your inspircd.conf" : "Add these lines to your IRCD.CONF";
    if (engine.console.Unattended()) {
        // Printed lines go to system logs that more people read than
        // services.ni: the password stays out of them.
        std::string text = MaskedLinkHintText(engine);
        text += "\n(The link password is masked here; \"kestrune config show\" or the window "
                "shows the full lines' password.)";
        engine.console.MessageBox(title, text);
        return;
    }
    engine.console.MessageBox(title, LinkHintText(engine));
}

}  // namespace kestrune
