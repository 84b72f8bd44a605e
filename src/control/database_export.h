#pragma once
// "kestrune db export": the nick store and the channel table as one JSON
// document, for readable backups and for moving to other software. Nicks are
// named by name, not index; passwords are left out (nicks.lst itself is the
// full backup).
#include <string>

namespace kestrune {

struct ChannelTable;
struct NickStore;

// Texts are the stored bytes as UTF-8 (as they are when they are valid
// UTF-8, otherwise read as Latin-1); dates are
// local time "yyyy-mm-ddThh:mm:ss", null when never set.
std::string ExportDatabasesJson(const NickStore& nicks, const ChannelTable& channels);

}  // namespace kestrune
