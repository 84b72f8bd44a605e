/*
 * Declares FieldConsole, a Console that keeps fields, checks, message-of-the-day lines and
 * captions in its own members, so a value can be set and read back without a window. Fields and
 * checks are maps filled only by the setters, with defaults supplied on read; the other values
 * start from the initial values given here. Status, Caption, Mode and ConfLines let callers see
 * what was last set, and CloseListEditor does nothing. The two free functions give the default
 * field texts and message-of-the-day lines.
 */
#pragma once
// A console that keeps its fields in memory, with the window's default texts.
// The headless front end and the tests build on it.
#include <map>

#include "engine/console.h"

namespace kestrune {

class FieldConsole : public Console {
public:
    FieldConsole();
    std::string Field(ConsoleField field) const override;
    void SetField(ConsoleField field, std::string_view text) override;
    bool Checked(ConsoleCheck check) const override;
    void SetChecked(ConsoleCheck check, bool on) override;
    std::vector<std::string> MotdLines() const override { return motd_; }
    void SetMotdLines(const std::vector<std::string>& lines) override { motd_ = lines; }
    std::string ActionCaption() const override { return actionCaption_; }
    void SetActionCaption(std::string_view caption) override { actionCaption_ = caption; }
    void SetStatus(std::string_view text) override { status_ = text; }
    void SetCaption(std::string_view text) override { caption_ = text; }
    void ShowConfigMode(ConfigMode mode) override { mode_ = mode; }
    void SetConfLines(const std::vector<std::string>& lines) override { confLines_ = lines; }
    void CloseListEditor() override {}

    const std::string& Status() const { return status_; }
    const std::string& Caption() const { return caption_; }
    ConfigMode Mode() const { return mode_; }
    const std::vector<std::string>& ConfLines() const { return confLines_; }

private:
    std::map<ConsoleField, std::string> fields_;
    std::map<ConsoleCheck, bool> checks_;
    std::vector<std::string> motd_;
    std::vector<std::string> confLines_ = {"C:", "N:", "H:", "U:"};
    std::string actionCaption_ = "Connect";
    std::string status_;
    std::string caption_ = "IRC Services";
    ConfigMode mode_ = ConfigMode::Link;
};

// The default texts of the console's fields.
std::string DefaultFieldText(ConsoleField field);
std::vector<std::string> DefaultMotdLines();

}  // namespace kestrune
