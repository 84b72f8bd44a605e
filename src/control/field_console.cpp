/*
 * Supplies the in-memory console's default texts and its storage for fields and checks. A field
 * never set reads back its default text, and a check never set reads false.
 */
#include "control/field_console.h"

#include "store/product.h"

namespace kestrune {

// Each field has a fixed default. SidEdit defaults to empty, and a value outside the listed fields
// falls through to an empty string.
std::string DefaultFieldText(ConsoleField field) {
    switch (field) {
        case ConsoleField::ServerEdit: return "127.0.0.1";
        case ConsoleField::PortEdit: return "7325";
        case ConsoleField::servername: return "services.kestrune.net";
        case ConsoleField::pass: return "qzvk";
        case ConsoleField::ServComment: return std::string(kApplicationTitle);
        case ConsoleField::nname: return "#MyNet";
        case ConsoleField::csnick: return "ChanServ";
        case ConsoleField::nsnick: return "NickServ";
        case ConsoleField::msnick: return "MemoServ";
        case ConsoleField::osnick: return "OperServ";
        case ConsoleField::AdminNick: return "Your_Nick";
        case ConsoleField::AdminName: return "John Doe";
        case ConsoleField::AdminEmail: return "admin@example.net";
        case ConsoleField::AutoGreetEdit:
            return "Welcome to our IRC network!  For help, join #help.  Have a good stay!";
        case ConsoleField::ServerTypeBox: return "classic";
        case ConsoleField::SidEdit: return "";
    }
    return {};
}

std::vector<std::string> DefaultMotdLines() {
    return {"Welcome to Kestrune!", "Put your services message of the day here.",
            "Users read it with /motd services.kestrune.net"};
}

FieldConsole::FieldConsole() : motd_(DefaultMotdLines()) {}

// The default is looked up on each read rather than stored. SetField with an empty text therefore
// stores an empty string and no longer gives the default.
std::string FieldConsole::Field(ConsoleField field) const {
    const auto it = fields_.find(field);
    return it == fields_.end() ? DefaultFieldText(field) : it->second;
}

void FieldConsole::SetField(ConsoleField field, std::string_view text) {
    fields_[field] = std::string(text);
}

bool FieldConsole::Checked(ConsoleCheck check) const {
    const auto it = checks_.find(check);
    return it != checks_.end() && it->second;
}

// Setting false stores an entry, which reads the same as having no entry.
void FieldConsole::SetChecked(ConsoleCheck check, bool on) { checks_[check] = on; }

}  // namespace kestrune
