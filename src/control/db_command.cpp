/*
 * Implements the read-only db subcommands. RunDbCommand checks the words, reads both databases
 * once through ReadDatabasesForCommand, then hands them to one lister or to the JSON export. Each
 * lister fills a TextTable, prints it only when it has rows, and ends with a count line. Stored
 * texts pass through Printable before printing, and NickOf names a nick index, printing
 * "(dropped)" for 0 or for an index beyond NickCount. Exit codes are 0 on success, 1 when the
 * databases cannot be read or a memo nick is unknown, and 2 for bad usage.
 */
#include "control/db_command.h"

#include <cstdio>
#include <string_view>

#include "control/data_directory.h"
#include "control/database_export.h"
#include "control/text_table.h"
#include "store/database_image.h"
#include "store/date_time.h"

namespace kestrune {
namespace {

void PrintUsage() {
    std::fputs("Usage: kestrune db nicks | db channels | db memos <nick> | db export\n", stderr);
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A date of 0 means never set, so it prints as "never" instead of being formatted.
std::string When(DateTime when) { return when == 0 ? "never" : FormatDateTime(when); }

std::string NickOf(const NickStore& nicks, std::uint16_t index) {
    if (index == 0 || index > nicks.NickCount) return "(dropped)";
    return Printable(nicks.NickTable[index].Nick);
}

// Yields an empty cell when the flag is off, so only unread memos show "new".
std::string Yes(bool on, std::string_view word) { return on ? std::string(word) : ""; }

// Words for what a nick's flags hold; the password only as whether there is
// one.
std::string NickFlags(const NickRecord& record) {
    std::string flags;
    // Joins the words of set flags with commas and no spaces, in the order added. A banished nick
    // with kill enforcement gives "banished,kill", and a nick with no flags gives an empty cell.
    const auto add = [&flags](bool on, std::string_view word) {
        if (!on) return;
        if (!flags.empty()) flags += ',';
        flags += word;
    };
    add(record.Password.empty(), "banished");
    add(record.NoExpire == kNoExpire, "noexpire");
    add(record.KillEnforce != 0, "kill");
    add(record.IgnoreMemos != 0, "nomemos");
    return flags;
}

void ListNicks(const NickStore& nicks) {
    TextTable table({"Nick", "Staff", "Registered", "Last seen", "Last address", "Masks", "Memos",
                     "Flags"});
    for (std::uint16_t i = 1; i <= nicks.NickCount; ++i) {
        const NickRecord& record = nicks.NickTable[i];
        table.AddRow({Printable(record.Nick), std::to_string(record.StaffLevel),
                      When(record.Registered), When(record.LastSeen),
                      Printable(record.LastAddress), std::to_string(record.AccessCount),
                      std::to_string(record.MemoCount) + " (" +
                          std::to_string(record.UnreadCount) + " unread)",
                      NickFlags(record)});
    }
    if (!table.empty()) Print(table.Format());
    std::printf("%u nicks registered.\n", static_cast<unsigned>(nicks.NickCount));
}

std::string ChannelOptions(const ChannelRecord& channel) {
    std::string options;
    const auto add = [&options](std::uint8_t flag, std::string_view word) {
        if (flag == 0) return;
        if (!options.empty()) options += ',';
        options += word;
    };
    // An empty password is turned into flag 1 so banished passes the same nonzero-byte test as the
    // stored options.
    add(channel.Password.empty() ? 1 : 0, "banished");
    add(channel.LeaveOps, "leaveops");
    add(channel.InviteOnly, "invite");
    add(channel.Secret, "secret");
    add(channel.Moderated, "moderated");
    add(channel.Protect, "protect");
    add(channel.Restrict, "restrict");
    return options;
}

void ListChannels(const NickStore& nicks, const ChannelTable& channels) {
    TextTable table({"Channel", "Founder", "Registered", "Last opped", "Cofounders", "SOPs",
                     "AOPs", "Avoices", "Akicks", "Options"});
    for (std::size_t k = 1; k <= channels.ChannelCount; ++k) {
        const ChannelRecord& channel = channels.Channels[k];
        table.AddRow({Printable(channel.Name), NickOf(nicks, channel.Founder),
                      When(channel.Registered), When(channel.LastOpped),
                      std::to_string(channel.CofounderCount), std::to_string(channel.SopCount),
                      std::to_string(channel.AopCount), std::to_string(channel.AvoiceCount),
                      std::to_string(channel.AkickCount), ChannelOptions(channel)});
    }
    if (!table.empty()) Print(table.Format());
    std::printf("%u channels registered.\n", static_cast<unsigned>(channels.ChannelCount));
}

int ListMemos(const NickStore& nicks, const std::string& nick) {
    // FindNick returns 0 for a nick that is not registered, which is reported on standard error
    // with exit code 1.
    const std::uint16_t index = FindNick(nicks, nick);
    if (index == 0) {
        std::fprintf(stderr, "kestrune: %s is not a registered nick.\n", Printable(nick).c_str());
        return 1;
    }
    const NickRecord& record = nicks.NickTable[index];
    TextTable table({"#", "", "From", "Text"});
    for (std::size_t k = 1; k <= record.MemoCount; ++k) {
        const std::uint16_t slot = record.MemoSlots[k];
        table.AddRow({std::to_string(k), Yes(record.MemoUnread[k] != 0, "new"),
                      Printable(nicks.MemoSender[slot]), Printable(nicks.MemoText[slot])});
    }
    if (!table.empty()) Print(table.Format());
    std::printf("%s holds %u memos, %u unread.\n", Printable(record.Nick).c_str(),
                static_cast<unsigned>(record.MemoCount), static_cast<unsigned>(record.UnreadCount));
    return 0;
}

}  // namespace

std::optional<StoredDatabases> ReadDatabasesForCommand(const std::string& dataDir) {
    // A directory that cannot be read is reported before any file is opened, and the caller gets
    // nothing.
    if (const std::optional<std::string> problem = UnreadableDataDirectory(dataDir)) {
        std::fprintf(stderr, "kestrune: %s\n", problem->c_str());
        return std::nullopt;
    }
    std::optional<StoredDatabases> stored;
    try {
        stored = ReadStoredDatabases(dataDir);
    } catch (const StoreError& error) {
        // The same words start-up would refuse the file with.
        std::fprintf(stderr, "kestrune: %s\n", error.what());
        return std::nullopt;
    }
    // Finding neither file is not an error: the note goes to standard error and the databases that
    // were read are still returned, so the command goes on.
    if (!stored->nicksFileFound && !stored->channelsFileFound) {
        std::fprintf(stderr, "kestrune: no databases in %s yet; nothing is registered.\n",
                     dataDir.c_str());
    }
    for (const std::string& repair : stored->repairs)
        std::fprintf(stderr, "kestrune: read with a repair: %s\n", repair.c_str());
    return stored;
}

int RunDbCommand(const std::vector<std::string>& words, const std::string& dataDir) {
    // Only "nicks", "channels" or "export" alone, or "memos" with exactly one nick, are accepted.
    // Anything else, including no words at all, prints usage and returns 2 before any file is
    // read.
    const std::string what = words.empty() ? "" : words[0];
    const bool oneWord = words.size() == 1 &&
                         (what == "nicks" || what == "channels" || what == "export");
    const bool memos = words.size() == 2 && what == "memos";
    if (!oneWord && !memos) {
        PrintUsage();
        return 2;
    }
    const std::optional<StoredDatabases> stored = ReadDatabasesForCommand(dataDir);
    if (!stored) return 1;
    // At most one of these branches runs, since what holds a single word; export writes the JSON
    // to standard output.
    if (what == "nicks") ListNicks(*stored->nicks);
    if (what == "channels") ListChannels(*stored->nicks, *stored->channels);
    if (what == "export") Print(ExportDatabasesJson(*stored->nicks, *stored->channels));
    if (memos) return ListMemos(*stored->nicks, words[1]);
    return 0;
}

}  // namespace kestrune
