/*
 * Maps between the console's edit fields and the stored settings. SettingsFromConsole builds a
 * SettingsRecord from the fields, and ShowSettings puts a record back into them.
 * LinkSettingsFromConsole reads the server type and SID, which are kept in their own LinkSettings
 * value rather than in that record. TakeOverConsoleNames copies the service nicks, server name and
 * operator channel from the fields into the engine's names. Every function reads or writes the
 * console at the moment of the call, so each one sees whatever the operator has typed by then.
 */
#include "engine/console_settings.h"

#include "engine/console.h"
#include "engine/engine.h"

namespace kestrune {

SettingsRecord SettingsFromConsole(const Console& console) {
    // Any member of the record not assigned below keeps its value-initialised zero or empty state.
    SettingsRecord record{};
    record.OperChannel = console.Field(ConsoleField::nname);
    record.NickServNick = console.Field(ConsoleField::nsnick);
    record.ChanServNick = console.Field(ConsoleField::csnick);
    record.OperServNick = console.Field(ConsoleField::osnick);
    record.MemoServNick = console.Field(ConsoleField::msnick);
    record.LinkPassword = console.Field(ConsoleField::pass);
    record.Port = console.Field(ConsoleField::PortEdit);
    // The check box becomes 1 or 0, and ShowSettings reads any nonzero value back as checked. A
    // stored 2 therefore shows as checked and is saved again as 1.
    record.AutoReconnect = console.Checked(ConsoleCheck::AutoConnect) ? 1 : 0;
    record.ServerDescription = console.Field(ConsoleField::ServComment);
    record.ServicesServerName = console.Field(ConsoleField::servername);
    record.ServerHost = console.Field(ConsoleField::ServerEdit);
    return record;
}

void ShowSettings(Console& console, const SettingsRecord& settings) {
    console.SetChecked(ConsoleCheck::AutoConnect, settings.AutoReconnect != 0);
    console.SetField(ConsoleField::nsnick, settings.NickServNick);
    console.SetField(ConsoleField::csnick, settings.ChanServNick);
    console.SetField(ConsoleField::msnick, settings.MemoServNick);
    console.SetField(ConsoleField::osnick, settings.OperServNick);
    console.SetField(ConsoleField::nname, settings.OperChannel);
    console.SetField(ConsoleField::servername, settings.ServicesServerName);
    console.SetField(ConsoleField::ServComment, settings.ServerDescription);
    console.SetField(ConsoleField::pass, settings.LinkPassword);
    console.SetField(ConsoleField::PortEdit, settings.Port);
    console.SetField(ConsoleField::ServerEdit, settings.ServerHost);
}

LinkSettings LinkSettingsFromConsole(const Console& console) {
    LinkSettings link;
    // Any text ParseServerType does not accept, an empty box included, falls back to Classic, so
    // the result always holds a server type.
    link.serverType =
        ParseServerType(console.Field(ConsoleField::ServerTypeBox)).value_or(ServerType::Classic);
    // The SID is taken as typed; nothing here checks it.
    link.sid = console.Field(ConsoleField::SidEdit);
    return link;
}

// Read from the fields themselves, not from the record: a name is not cut to
// the width services.ni gives it.
void TakeOverConsoleNames(Engine& engine) {
    const Console& console = engine.console;
    // Only these six names are taken over here. Port, password and server host reach the engine
    // through SettingsFromConsole.
    engine.names.serverName = console.Field(ConsoleField::servername);
    engine.names.operChannel = console.Field(ConsoleField::nname);
    engine.names.chanServ = console.Field(ConsoleField::csnick);
    engine.names.nickServ = console.Field(ConsoleField::nsnick);
    engine.names.memoServ = console.Field(ConsoleField::msnick);
    engine.names.operServ = console.Field(ConsoleField::osnick);
}

}  // namespace kestrune
