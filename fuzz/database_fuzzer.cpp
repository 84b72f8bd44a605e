// The database loaders: the input is a sparse patch onto valid nicks.lst,
// chans.lst and services.ni images of the scene. Start-up loads the patched
// files, the owners of the first records connect and use their nicks, memos
// and channels, the clock runs, a nick is dropped and expiry runs; then a
// save, and a reload must give back what was saved, without a repair.
//
// Patch format, repeated: a selector byte, three offset bytes, a length byte
// and that many bytes. The selector picks the file and how the offset is
// read, so that most patches land in the records the scene fills.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/persistence.h"
#include "fuzz_checks.h"
#include "fuzz_scene.h"
#include "engine/connection.h"
#include "control/startup.h"
#include "store/channel_table.h"
#include "store/database_files.h"
#include "store/nick_store.h"
#include "store/service_lists.h"
#include "store/settings_file.h"
#include "support/harness.h"

namespace {

using namespace kestrune;

struct Images {
    std::string nicks, chans, settings;
};

// The scene saved once: the valid images every input patches.
const Images& SceneImages() {
    static const Images images = [] {
        testing::Harness h;
        BuildScene(h);
        SaveDatabases(*h.engine, SaveNotice::Quiet);
        SaveSettings(*h.engine);
        return Images{testing::ReadFile(h.dir.File("nicks.lst")),
                      testing::ReadFile(h.dir.File("chans.lst")),
                      testing::ReadFile(h.dir.File("services.ni"))};
    }();
    return images;
}

template <class Block, class Part>
std::size_t OffsetOf(const Block& block, const Part& part) {
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&part) -
                                    reinterpret_cast<const char*>(&block));
}

// Where a patch goes: the file and the offset in it.
std::pair<std::string*, std::size_t> Target(Images& files, std::uint8_t selector,
                                            std::uint32_t offset) {
    static const auto nicks = std::make_unique<NickStore>();
    static const auto chans = std::make_unique<ChannelTable>();
    const std::uint32_t low = offset & 0xffff;
    switch (selector % 6) {
        case 0:  // a field of one of the first nick records
            return {&files.nicks, OffsetOf(*nicks, nicks->NickTable[(offset >> 16) % 8]) +
                                      low % sizeof(NickRecord)};
        case 1:  // the counts of the nick store
            return {&files.nicks, (offset & 1) ? OffsetOf(*nicks, nicks->MemoPoolCount)
                                               : OffsetOf(*nicks, nicks->NickCount)};
        case 2:  // a field of one of the first channels
            return {&files.chans, OffsetOf(*chans, chans->Channels[1 + (offset >> 16) % 4]) +
                                      low % sizeof(ChannelRecord)};
        case 3:
            return {&files.chans, OffsetOf(*chans, chans->ChannelCount)};
        case 4:
            return {&files.settings, offset % kSettingsSize};
        default:  // anywhere in nicks.lst
            return {&files.nicks, offset % kNickStoreSize};
    }
}

void ApplyPatches(Images& files, std::string_view input) {
    while (input.size() >= 5) {
        const auto byte = [&input](std::size_t i) { return static_cast<std::uint8_t>(input[i]); };
        const std::uint8_t selector = byte(0);
        const std::uint32_t offset = byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::size_t length = std::min<std::size_t>(byte(4), input.size() - 5);
        auto [file, at] = Target(files, selector, offset);
        const std::size_t room = std::min(length, file->size() - at);
        std::memcpy(file->data() + at, input.data() + 5, room);
        input.remove_prefix(5 + length);
    }
}

// A line as the connection would deliver it: texts from the records may hold
// a line end, which ends the line there.
void Feed(testing::Harness& h, std::string line) {
    line.resize(std::min(line.size(), line.find_first_of("\r\n")));
    h.feed(line);
}

void Say(testing::Harness& h, const std::string& from, std::string_view to,
         const std::string& text) {
    const std::size_t e = h.engine->users.FindOnline(from);
    if (e != 0) h.engine->users[e].FloodCount = 0;
    Feed(h, ":" + from + " PRIVMSG " + std::string(to) + " :" + text);
}

// The owners of the first records connect and use what the records hold.
void UseTheTables(testing::Harness& h) {
    NickStore& nicks = *h.engine->nicks;
    const ChannelTable& channels = *h.engine->channels;
    const std::string channel = channels.ChannelCount > 0 ? channels.Channels[1].Name.str() : "#none";
    const std::string firstAkick = channels.ChannelCount > 0 && channels.Channels[1].AkickCount > 0
                                       ? channels.Channels[1].AkickList[1].str()
                                       : "*!*@none";
    const std::size_t owners = std::min<std::size_t>(nicks.NickCount, 4);
    for (std::size_t i = 1; i <= owners; ++i) {
        const std::string nick = nicks.NickTable[i].Nick.str();
        const std::string password = nicks.NickTable[i].Password.str();
        const std::string next = nicks.NickTable[i % nicks.NickCount + 1].Nick.str();
        if (nick.empty() || nick.find_first_of(" \r\n") != std::string::npos) continue;
        Feed(h, ":" + nick + " USER user " + nick + ".example.org irc.example.net :Owner");
        for (const std::string& text :
             {"IDENTIFY " + password, "INFO " + nick, std::string("ACCESS LIST"),
              "ACCESS ADD *@" + nick + ".example.net", std::string("SET URL http://example.org/"),
              "GHOST " + next}) {
            Say(h, nick, "NickServ", text);
        }
        for (const std::string& text : {std::string("LIST"), std::string("READ 1"),
                                        std::string("DEL 1"), "SEND " + next + " hello",
                                        "FORWARD " + next, std::string("PURGE")}) {
            Say(h, nick, "MemoServ", text);
        }
        Say(h, nick, "ChanServ", "INFO " + channel);
        Say(h, nick, "ChanServ", "IDENTIFY " + channel + " " + password);
        // The lists as the records hold them, damaged counts included.
        for (const char* list : {"AOP", "SOP", "AVOICE", "COFOUNDER"}) {
            Say(h, nick, "ChanServ", std::string(list) + " " + channel + " LIST");
            Say(h, nick, "ChanServ", std::string(list) + " " + channel + " DEL " + next);
        }
        Say(h, nick, "ChanServ", "AKICK " + channel + " LIST");
        Say(h, nick, "ChanServ", "AKICK " + channel + " DEL " + firstAkick);
        Say(h, nick, "ChanServ", "ACC " + channel + " " + next);
        Say(h, nick, "NickServ", "ACCESS DEL *@" + nick + ".example.net");
        Feed(h, ":" + nick + " JOIN " + channel);
        Feed(h, ":" + nick + " MODE " + nick + " :+o");
        Say(h, nick, "OperServ", "HELP");
        Say(h, nick, "OperServ", "STAFF");
        Say(h, nick, "OperServ", "SERVOP DEL " + next);
        // Once per owner: a damaged file may fill all 511 records, and the
        // checks read every one.
        CheckEngine(*h.engine);
    }
    for (int tick = 0; tick < 30; ++tick) {
        h.clock.now += 5.0 / 86400.0;
        OnLinkTick(*h.engine);
    }
    CheckEngine(*h.engine);
    if (owners >= 2) {
        const std::string nick = nicks.NickTable[2].Nick.str();
        Say(h, nick, "NickServ", "DROP " + nicks.NickTable[2].Password.str());
        CheckEngine(*h.engine);
    }
    h.clock.now += 30.0;
    OnHousekeepingTimer(*h.engine);
    CheckEngine(*h.engine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Images files = SceneImages();
    ApplyPatches(files, std::string_view(reinterpret_cast<const char*>(data), size));

    testing::Harness h;
    h.socket.keepLines = false;
    testing::WriteFile(h.dir.File("nicks.lst"), files.nicks);
    testing::WriteFile(h.dir.File("chans.lst"), files.chans);
    testing::WriteFile(h.dir.File("services.ni"), files.settings);
    if (!RunStartup(*h.engine, true).completed) return 0;
    h.socket.SetConnected(true);
    CheckEngine(*h.engine);
    UseTheTables(h);

    Require(SaveDatabases(*h.engine, SaveNotice::Quiet) == SaveResult::Saved, "the databases could not be saved");
    Require(SaveSettings(*h.engine) == SaveResult::Saved, "services.ni could not be saved");
    const std::string savedNicks = testing::ReadFile(h.dir.File("nicks.lst"));
    const std::string savedChans = testing::ReadFile(h.dir.File("chans.lst"));
    const std::string savedSettings = testing::ReadFile(h.dir.File("services.ni"));
    const std::string logBefore = h.log();
    LoadDatabases(*h.engine);
    LoadSettings(*h.engine);
    Require(h.log() == logBefore, "the reload of a save logged a repair");
    const auto bytes = [](const auto& block) {
        return std::string(reinterpret_cast<const char*>(&block), sizeof block);
    };
    Require(bytes(*h.engine->nicks) == savedNicks, "nicks.lst reloads differently");
    Require(bytes(*h.engine->channels) == savedChans, "chans.lst reloads differently");
    Require(SaveSettings(*h.engine) == SaveResult::Saved, "services.ni could not be saved again");
    Require(testing::ReadFile(h.dir.File("services.ni")) == savedSettings,
            "services.ni reloads differently");
    CheckEngine(*h.engine);
    return 0;
}
