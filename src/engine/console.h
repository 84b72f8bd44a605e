#pragma once
// What the engine reads from and shows on the operator's console. The
// console's fields are the settings in effect: the engine reads them when it
// connects and when it saves. The Qt window, the headless front end and the
// test fake implement it.
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// One-line edit fields, by the window's control names.
enum class ConsoleField {
    ServerEdit, PortEdit, servername, pass, ServComment, nname,
    csnick, nsnick, msnick, osnick,
    AdminNick, AdminName, AdminEmail, AutoGreetEdit,
    // The IRC server type ("classic" or "inspircd3") and the services
    // server's SID, kept in kestrune.conf.
    ServerTypeBox, SidEdit,
};

enum class ConsoleCheck { AutoConnect, AutoGreetEnable };

// 0 running mode, 1 link screen, 2 administration screen.
enum class ConfigMode { Running = 0, Link = 1, Admin = 2 };

class Console {
public:
    virtual ~Console() = default;
    virtual std::string Field(ConsoleField field) const = 0;
    virtual void SetField(ConsoleField field, std::string_view text) = 0;
    virtual bool Checked(ConsoleCheck check) const = 0;
    virtual void SetChecked(ConsoleCheck check, bool on) = 0;
    virtual std::vector<std::string> MotdLines() const = 0;
    virtual void SetMotdLines(const std::vector<std::string>& lines) = 0;
    virtual std::string ActionCaption() const = 0;
    virtual void SetActionCaption(std::string_view caption) = 0;
    virtual void SetStatus(std::string_view text) = 0;
    virtual void SetCaption(std::string_view text) = 0;
    // Panels and window height of a mode; captions and status are the engine's.
    virtual void ShowConfigMode(ConfigMode mode) = 0;
    // Shown without blocking the engine: lines and timers go on meanwhile.
    virtual void MessageBox(std::string_view caption, std::string_view text) = 0;
    virtual void ShowSetupGuide() = 0;
    virtual void Beep() = 0;
    // True when no operator watches this console (headless): nobody will
    // press Connect, and what it prints ends up in system logs.
    virtual bool Unattended() const { return false; }
    // The lines of the IRCDConfLines box: the server configuration the link
    // needs, in the form of the chosen IRC server type.
    virtual void SetConfLines(const std::vector<std::string>& lines) = 0;
    // Closes the list editor once its edit has been applied.
    virtual void CloseListEditor() = 0;
};

}  // namespace kestrune
