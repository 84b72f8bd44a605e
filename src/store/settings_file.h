#pragma once
// services.ni: one 388-byte record of connection settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/store_error.h"
#include "store/stored_types.h"

namespace kestrune {

struct SettingsRecord {
    ShortString<30> OperChannel;
    ShortString<30> NickServNick;
    ShortString<30> ChanServNick;
    ShortString<30> OperServNick;
    ShortString<30> MemoServNick;
    ShortString<30> LinkPassword;
    ShortString<5> Port;
    std::uint8_t AutoReconnect;
    ShortString<64> ServerDescription;
    ShortString<64> ServicesServerName;
    ShortString<64> ServerHost;
};

inline constexpr std::size_t kSettingsSize = 388;
static_assert(sizeof(SettingsRecord) == kSettingsSize);
static_assert(offsetof(SettingsRecord, NickServNick) == 31);
static_assert(offsetof(SettingsRecord, ChanServNick) == 62);
static_assert(offsetof(SettingsRecord, OperServNick) == 93);
static_assert(offsetof(SettingsRecord, MemoServNick) == 124);
static_assert(offsetof(SettingsRecord, LinkPassword) == 155);
static_assert(offsetof(SettingsRecord, Port) == 186);
static_assert(offsetof(SettingsRecord, AutoReconnect) == 192);
static_assert(offsetof(SettingsRecord, ServerDescription) == 193);
static_assert(offsetof(SettingsRecord, ServicesServerName) == 258);
static_assert(offsetof(SettingsRecord, ServerHost) == 323);

// The record written when services.ni is missing.
SettingsRecord DefaultSettings();

// Reads services.ni at path, creating it with the defaults when missing. A
// file of the wrong size throws StoreError and is left as it is.
SettingsRecord ReadSettingsFile(const std::string& path);
// Writes the record to path. Throws StoreError on a failed write.
void WriteSettingsFile(const std::string& path, const SettingsRecord& record);

}  // namespace kestrune
