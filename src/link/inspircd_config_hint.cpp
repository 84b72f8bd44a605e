#include "link/inspircd_config_hint.h"

namespace kestrune {

std::vector<std::string> InspircdConfigLines(const InspircdHintFields& f) {
    // As for the classic lines: services on the IRC server's machine connect
    // from 127.0.0.1; elsewhere the operator fills in this machine's address.
    const bool local = f.serverHost == "127.0.0.1" || f.serverHost == "localhost";
    const std::string from(local ? "127.0.0.1" : f.elsewhere);
    const std::string port(f.port);
    const std::string password(f.password);
    const std::string name(f.servicesName);
    return {
        "<bind address=\"\" port=\"" + port + "\" type=\"servers\">",
        "<link name=\"" + name + "\" ipaddr=\"" + from + "\" port=\"" + port + "\" allowmask=\"" + from +
            "\" sendpass=\"" + password + "\" recvpass=\"" + password + "\">",
        "<uline server=\"" + name + "\" silent=\"yes\">",
        "<module name=\"spanningtree\">",
        "<module name=\"services_account\">",
    };
}

}  // namespace kestrune
