/*
 * Moves one service list between the engine's tables and the console's plain-text editor.
 * OpenListEditor records the chosen list in engine.listEdit and renders its entries as lines.
 * ListEditorDone only stores the returned lines and raises listsChanged. QuickTimerTick then calls
 * ApplyEditedList, which parses the lines back into the table, closes the editor, rewrites
 * services.conf and shows any refused lines. The Apply helpers clear the list before refilling it,
 * so a line that is skipped or refused drops that entry. The staff list lives in the nick records
 * rather than in engine.lists.
 */
#include "control/list_editor.h"

#include <algorithm>
#include <utility>

#include "store/decimal_integer.h"
#include "engine/engine.h"
#include "store/nick_store.h"
#include "engine/persistence.h"
#include "state/staff_access.h"
#include "store/service_lists.h"
#include "store/text.h"

namespace kestrune {
namespace {

// The editor takes at most this many lines of a mask list.
constexpr std::size_t kEditedLinesMax = 64;

// Caps a stored count at the table's room, so the loops below read at most kListRoom entries even
// when the count field holds more.
std::size_t InRoom(std::size_t count) { return std::min(count, kListRoom); }

std::vector<std::string> StaffLines(const Engine& engine) {
    std::vector<std::string> lines;
    if (!engine.nicks) return lines;
    const NickStore& store = *engine.nicks;
    // NickTable is one-based. The loop stops at NickCount or before kNickSlots, whichever comes
    // first, and records with any other level, including 0, give no line.
    for (std::size_t i = 1; i <= store.NickCount && i < kNickSlots; ++i) {
        const NickRecord& record = store.NickTable[i];
        const char* word = record.StaffLevel == kServicesOperator        ? "SERVOP "
                           : record.StaffLevel == kServicesAdministrator ? "SERVADM "
                           : record.StaffLevel == kServicesRoot          ? "SERVROOT "
                                                                         : nullptr;
        // Written as "<level word> <nick>", the form ApplyStaff reads back, such as "SERVADM
        // helper".
        if (word) lines.push_back(word + record.Nick.str());
    }
    return lines;
}

template <class Entry>
std::string MaskLine(const Entry& entry) {
    return entry.UserMask.str() + "@" + entry.HostMask.str();
}

std::vector<std::string> CurrentLines(const Engine& engine, EditedList list) {
    const ServiceLists& lists = engine.lists;
    std::vector<std::string> lines;
    switch (list) {
        case EditedList::CSops:
            return StaffLines(engine);
        case EditedList::CloneLimits:
            // Each line is "mask warn kill", such as "*@*.example.net 3 5", which is the form
            // ApplyCloneLimits parses.
            for (std::size_t i = 1; i <= InRoom(lists.CloneLimitCount); ++i) {
                const CloneLimitEntry& entry = lists.CloneLimitList[i];
                lines.push_back(entry.Mask.str() + " " + std::to_string(entry.WarnLimit) + " " +
                                std::to_string(entry.KillLimit));
            }
            break;
        case EditedList::AutoKills:
            for (std::size_t i = 1; i <= InRoom(lists.AutoKillCount); ++i)
                lines.push_back(MaskLine(lists.AutoKillList[i]));
            break;
        case EditedList::ServicesIgnores:
            for (std::size_t i = 1; i <= InRoom(lists.IgnoreCount); ++i)
                lines.push_back(MaskLine(lists.IgnoreList[i]));
            break;
        case EditedList::None:
            break;
    }
    return lines;
}

// Maps SERVOP to 1, SERVADM to 2 and SERVROOT to 3. Any other word, lower case included, gives 0,
// which leaves the nick with no level.
int StaffLevelOf(std::string_view word) {
    if (word == "SERVROOT") return 3;
    if (word == "SERVOP") return 1;
    if (word == "SERVADM") return 2;
    return 0;
}

void ApplyStaff(Engine& engine, const std::vector<std::string>& lines) {
    if (!engine.nicks) return;
    NickStore& store = *engine.nicks;
    // Every level is cleared first, so a nick whose line was deleted in the editor loses its
    // level.
    for (std::size_t i = 1; i <= store.NickCount && i < kNickSlots; ++i)
        store.NickTable[i].StaffLevel = 0;
    for (const std::string& line : lines) {
        if (line.empty()) break;  // the list ends at the first empty line
        const std::size_t blank = line.find(' ');
        // A line without a blank names no nick and is skipped. Staff lines are never reported as
        // refused.
        if (blank == std::string::npos) continue;
        const std::uint16_t index = FindNick(store, std::string_view(line).substr(blank + 1));
        // FindNick gives 0 for an unregistered nick, and such a line is dropped without a report.
        if (index != 0)
            store.NickTable[index].StaffLevel =
                static_cast<std::int8_t>(StaffLevelOf(std::string_view(line).substr(0, blank)));
    }
}

// Numbers as the operator types them in the editor: leading blanks and a sign
// are allowed, and the value must fit in 32 bits.
constexpr DecimalRule kTypedInteger{.skipBlanks = true, .signs = DecimalSigns::PlusOrMinus};

// The report of an edited line services.conf could not give back as typed.
std::string Unkept(std::size_t index, const std::string& line) {
    // index counts from 0, while the report counts lines from 1.
    return "Line " + std::to_string(index + 1) + " \"" + line +
           "\": services.conf cannot keep a mask part that is empty or holds a ':'";
}

// Returns the lines that could not be taken, with the reason.
std::vector<std::string> ApplyCloneLimits(ServiceLists& lists,
                                          const std::vector<std::string>& lines) {
    std::vector<std::string> refused;
    lists.CloneLimitCount = 0;
    for (std::size_t i = 0; i < lines.size() && i < kEditedLinesMax; ++i) {
        // Lines that do not match the pattern "* * *" are skipped without a report.
        if (!StrMatch("* * *", lines[i])) continue;
        std::string rest = lines[i];
        // SplitWord takes words off the front of rest. After two calls, rest holds everything
        // after the warn count, and that is read as the kill count.
        const std::string mask = SplitWord(rest);
        const std::string warnText = SplitWord(rest);
        int warn = 0, kill = 0;
        if (!mask.empty()) {
            const DecimalWord warnValue = ReadDecimal(warnText, kTypedInteger);
            const DecimalWord killValue = ReadDecimal(rest, kTypedInteger);
            if (warnValue.kind != NumberWord::Number || killValue.kind != NumberWord::Number) {
                // Names the word that failed, checking the warn count first. For "m 3 x" it
                // reports 'x', and for "m y 5" it reports 'y'.
                const std::string& bad = warnValue.kind == NumberWord::Number ? rest : warnText;
                refused.push_back("Line " + std::to_string(i + 1) + " \"" + lines[i] + "\": '" +
                                  bad + "' is not a valid integer value");
                continue;
            }
            warn = static_cast<int>(warnValue.value);
            kill = static_cast<int>(killValue.value);
        }
        // An empty mask is taken, with both limits 0, as it always was.
        if (mask.find(':') != std::string::npos) {
            refused.push_back(Unkept(i, lines[i]));
            continue;
        }
        // Entries fill the table from slot 1, because the count is raised before indexing.
        CloneLimitEntry& entry = lists.CloneLimitList[++lists.CloneLimitCount];
        entry.Mask = mask;
        entry.WarnLimit = static_cast<std::uint8_t>(warn);  // kept modulo 256
        entry.KillLimit = static_cast<std::uint8_t>(kill);
    }
    return refused;
}

// AutoKills and ignores: "user@host" lines; an AutoKill keeps the MinutesLeft
// its position held. Returns the lines that could not be taken, with the
// reason.
template <class Entry>
std::vector<std::string> ApplyMasks(OneBased<Entry, kListRoom>& list, std::uint8_t& count,
                                    const std::vector<std::string>& lines) {
    std::vector<std::string> refused;
    count = 0;
    // Lines past the 64th are ignored, and so are empty lines and lines with no '@'.
    for (std::size_t i = 0; i < lines.size() && i < kEditedLinesMax; ++i) {
        std::string rest = lines[i];
        const std::size_t at = rest.find('@');
        if (rest.empty() || at == std::string::npos) continue;
        // The first '@' becomes a blank so that SplitWord splits the user part off. For example,
        // "*@*.net" gives user "*" and host "*.net"; any later '@' stays in the host.
        rest[at] = ' ';
        const std::string user = SplitWord(rest);
        // If either part fails ReadsBackAsListField, the line is reported with the Unkept message
        // and nothing is stored for it.
        if (!ReadsBackAsListField(user) || !ReadsBackAsListField(rest)) {
            refused.push_back(Unkept(i, lines[i]));
            continue;
        }
        Entry& entry = list[++count];
        entry.UserMask = user;
        entry.HostMask = rest;
    }
    return refused;
}

}  // namespace

// None has no name and gives an empty view.
std::string_view EditedListName(EditedList list) {
    switch (list) {
        case EditedList::CSops: return "CSops";
        case EditedList::CloneLimits: return "Clone Limits";
        case EditedList::AutoKills: return "AutoKills";
        case EditedList::ServicesIgnores: return "Services Ignores";
        case EditedList::None: break;
    }
    return {};
}

std::string_view EditedListFormat(EditedList list) {
    switch (list) {
        case EditedList::CSops: return "{SERVOP|SERVADM|SERVROOT} <registered nickname>";
        case EditedList::CloneLimits:
            return "usermask@hostmask ClonesBeforeWarning ClonesBeforeKill";
        case EditedList::AutoKills:
        case EditedList::ServicesIgnores: return "usermask@hostmask";
        case EditedList::None: break;
    }
    return {};
}

std::vector<std::string> OpenListEditor(Engine& engine, EditedList list) {
    // Only the choice of list is stored at this point. The lines go back to the caller for the
    // editor to show.
    engine.listEdit.list = list;
    return CurrentLines(engine, list);
}

void ListEditorDone(Engine& engine, std::vector<std::string> lines) {
    // The lines are not parsed here; the flag makes the next QuickTimerTick apply them.
    engine.listEdit.lines = std::move(lines);
    engine.listEdit.listsChanged = true;
}

void ApplyEditedList(Engine& engine) {
    ListEditState& edit = engine.listEdit;
    std::vector<std::string> refused;
    // None means no edit is open. Nothing is applied, the editor is left as it is and no file is
    // written.
    switch (edit.list) {
        case EditedList::CSops:
            ApplyStaff(engine, edit.lines);
            break;
        case EditedList::CloneLimits:
            refused = ApplyCloneLimits(engine.lists, edit.lines);
            break;
        case EditedList::AutoKills:
            refused = ApplyMasks(engine.lists.AutoKillList, engine.lists.AutoKillCount, edit.lines);
            break;
        case EditedList::ServicesIgnores:
            refused = ApplyMasks(engine.lists.IgnoreList, engine.lists.IgnoreCount, edit.lines);
            break;
        case EditedList::None:
            return;
    }
    // The editor closes and the file is rewritten even when some lines were refused, because those
    // lines are already missing from the table.
    engine.console.CloseListEditor();
    WriteServiceLists(engine);
    if (!refused.empty()) {
        std::string text = "These lines were not applied:";
        for (const std::string& line : refused) text += "\n" + line;
        // One box lists every refused line under the list's name.
        engine.console.MessageBox(EditedListName(edit.list), text);
    }
}

void QuickTimerTick(Engine& engine) {
    // The flag is cleared only after applying. If Done is pressed twice between ticks, only the
    // later lines are applied.
    if (!engine.listEdit.listsChanged) return;
    ApplyEditedList(engine);
    engine.listEdit.listsChanged = false;
}

}  // namespace kestrune
