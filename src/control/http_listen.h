#pragma once
// The address the status web server listens on, "http-listen". It lives in
// kestrune.conf, a file of its own beside services.ni, because services.ni
// has a fixed size and layout that earlier versions must keep reading: a
// data directory without the setting has no kestrune.conf at all, and its
// other files stay byte for byte as they were.
//
// The file is read and written by ProgramSettingsFile.
#include <optional>
#include <string>
#include <string_view>

#include "store/program_settings_file.h"

namespace kestrune {

struct HttpListen {
    std::string address;   // IPv4 dotted quad or IPv6 text without brackets
    int port = 0;          // 0: off

    bool On() const { return port != 0; }
    friend bool operator==(const HttpListen&, const HttpListen&) = default;
};

// "off", "<port>" (loopback), "<IPv4>:<port>" or "[<IPv6>]:<port>". Returns
// nothing and sets problem when the text is none of these.
std::optional<HttpListen> ParseHttpListen(std::string_view text, std::string& problem);
// "off", "127.0.0.1:8087" or "[::1]:8087": what ParseHttpListen reads back.
std::string ShowHttpListen(const HttpListen& listen);

// The setting in dataDir's kestrune.conf; off without the file or the line.
// A value that does not parse, or a file that cannot be read, is off, with
// problem set to say why.
HttpListen ReadHttpListen(const std::string& dataDir, std::string& problem);
// Writes the setting, keeping every other line of kestrune.conf. With the
// setting off and nothing else in it, the file is removed. Throws
// StoreError when the file cannot be written.
void WriteHttpListen(const std::string& dataDir, const HttpListen& listen);

}  // namespace kestrune
