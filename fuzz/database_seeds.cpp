// Writes the longer seeds of the database target into the directory given:
// patches (in database_fuzzer.cpp's format) that rewrite whole record fields
// with values of their kind (texts with their length byte, nick indexes,
// counts, dates, whole list arrays), placed by the records' own layout. The
// short seeds each touch a byte or two; libFuzzer grows its inputs slowly,
// and from these it starts inside the fields.
//
//   build-fuzz/fuzz/database_seeds fuzz/corpus/database
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/channel_table.h"
#include "store/date_time.h"
#include "store/nick_store.h"
#include "store/stored_types.h"

namespace {

using namespace kestrune;

// Selectors of database_fuzzer.cpp's Target().
constexpr std::uint8_t kNickField = 0;
constexpr std::uint8_t kNickCounts = 1;
constexpr std::uint8_t kChannelField = 2;
constexpr std::uint8_t kChannelCount = 3;
constexpr std::uint8_t kAnywhereInNicks = 5;

class Seed {
public:
    // A field of nick record `record` (0..7) at offset `at` in the record.
    Seed& Nick(std::size_t record, std::size_t at, std::string_view bytes) {
        return Patch(kNickField, record << 16 | at, bytes);
    }
    // A field of channel record 1 + `record` (0..3).
    Seed& Channel(std::size_t record, std::size_t at, std::string_view bytes) {
        return Patch(kChannelField, record << 16 | at, bytes);
    }
    Seed& NickCount(std::uint16_t count) { return Patch(kNickCounts, 0, Bytes(count)); }
    Seed& MemoPoolCount(std::uint16_t count) { return Patch(kNickCounts, 1, Bytes(count)); }
    Seed& ChannelCount(std::uint16_t count) { return Patch(kChannelCount, 0, Bytes(count)); }
    Seed& InNicks(std::size_t at, std::string_view bytes) {
        return Patch(kAnywhereInNicks, at, bytes);
    }

    void Write(const std::string& path) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(bytes_.data(), 1, bytes_.size(), file) != bytes_.size()) {
            std::perror(path.c_str());
        }
        if (file) std::fclose(file);
    }

    template <class Value>
    static std::string Bytes(const Value& value) {
        return {reinterpret_cast<const char*>(&value), sizeof value};
    }
    // A stored text of room N: its length byte and the whole room.
    template <std::size_t N>
    static std::string Text(std::string_view text) {
        ShortString<N> stored{};
        stored = text;
        return Bytes(stored);
    }

private:
    // Long fields go as several patches: a patch holds at most 255 bytes.
    Seed& Patch(std::uint8_t selector, std::size_t offset, std::string_view bytes) {
        do {
            const std::string_view part = bytes.substr(0, 255);
            bytes_ += static_cast<char>(selector);
            bytes_ += static_cast<char>(offset >> 16 & 0xff);
            bytes_ += static_cast<char>(offset >> 8 & 0xff);
            bytes_ += static_cast<char>(offset & 0xff);
            bytes_ += static_cast<char>(part.size());
            bytes_ += part;
            bytes.remove_prefix(part.size());
            offset += part.size();
        } while (!bytes.empty());
        return *this;
    }

    std::string bytes_;
};

#define NICK_FIELD(name) offsetof(NickRecord, name)
#define CHANNEL_FIELD(name) offsetof(ChannelRecord, name)

StoredDateTime Stamp(const CivilTime& when) {
    StoredDateTime stamp{};
    stamp = ToDateTime(when);
    return stamp;
}

template <std::size_t N>
std::string IndexList(std::initializer_list<std::uint16_t> indexes) {
    OneBased<std::uint16_t, N> list{};
    std::size_t k = 1;
    for (const std::uint16_t index : indexes) list[k++] = index;
    return Seed::Bytes(list);
}

// The scene's nicks rewritten field by field: names that fold together,
// addresses, staff levels, dates long past, access masks.
Seed NickFields() {
    Seed seed;
    const StoredDateTime longAgo = Stamp({1999, 1, 1, 0, 0, 0});
    seed.Nick(1, NICK_FIELD(Nick), Seed::Text<30>("alice"))   // Alice is slot 1: folds together
        .Nick(1, NICK_FIELD(RealName), Seed::Text<95>("Alice \x02the\x02 first"))
        .Nick(1, NICK_FIELD(LastAddress), Seed::Text<72>("alice@ppp1.example.org"))
        .Nick(2, NICK_FIELD(Url), Seed::Text<68>("http://bob.example.org/"))
        .Nick(2, NICK_FIELD(StaffLevel), Seed::Bytes(std::int8_t{2}))
        .Nick(2, NICK_FIELD(NoExpire), Seed::Bytes(kNoExpire))
        .Nick(3, NICK_FIELD(Password), Seed::Text<20>(""))
        .Nick(3, NICK_FIELD(LastSeen), Seed::Bytes(longAgo))
        .Nick(3, NICK_FIELD(Registered), Seed::Bytes(longAgo))
        .Nick(4, NICK_FIELD(MemoForward), Seed::Bytes(std::uint16_t{2}))
        .Nick(4, NICK_FIELD(EnforceCounter), Seed::Bytes(std::uint8_t{231}));
    OneBased<ShortString<64>, kMaxAccessMasks> masks{};
    const char* texts[] = {"*@*.example.org", "bob@*", "*", "b*b@host.example.net"};
    for (std::size_t k = 1; k <= 4; ++k) masks[k] = texts[k - 1];
    seed.Nick(2, NICK_FIELD(AccessMasks), Seed::Bytes(masks))
        .Nick(2, NICK_FIELD(AccessCount), Seed::Bytes(std::uint8_t{4}));
    return seed;
}

// Memos: positions, unread flags and pool texts, and a nick beyond the scene.
Seed Memos() {
    Seed seed;
    OneBased<std::uint16_t, kMaxMemosPerNick> slots{};
    OneBased<std::uint8_t, kMaxMemosPerNick> unread{};
    for (std::uint16_t k = 1; k <= 6; ++k) {
        slots[k] = k;
        unread[k] = k % 2;
    }
    seed.Nick(2, NICK_FIELD(MemoSlots), Seed::Bytes(slots))
        .Nick(2, NICK_FIELD(MemoUnread), Seed::Bytes(unread))
        .Nick(2, NICK_FIELD(MemoCount), Seed::Bytes(std::uint8_t{6}))
        .Nick(2, NICK_FIELD(UnreadCount), Seed::Bytes(std::uint8_t{3}))
        .MemoPoolCount(6);
    static const auto layout = std::make_unique<NickStore>();
    const auto at = [](const auto& field) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&field) -
                                        reinterpret_cast<const char*>(layout.get()));
    };
    for (std::size_t k = 5; k <= 6; ++k) {
        seed.InNicks(at(layout->MemoText[k]), Seed::Text<240>("memo " + std::to_string(k)))
            .InNicks(at(layout->MemoSender[k]), Seed::Text<72>("Carol"));
    }
    // A fifth nick, copied field by field from the fourth's kind.
    seed.Nick(5, NICK_FIELD(Nick), Seed::Text<30>("Eve"))
        .Nick(5, NICK_FIELD(Password), Seed::Text<20>("secret5"))
        .Nick(5, NICK_FIELD(LastAddress), Seed::Text<72>("user@eve.example.org"))
        .Nick(5, NICK_FIELD(MemoForward), Seed::Bytes(std::uint16_t{5}))
        .NickCount(5);
    return seed;
}

// The scene's channel rewritten field by field, and a second channel.
Seed ChannelFields() {
    Seed seed;
    OneBased<ShortString<52>, kMaxAkicks> akicks{};
    const char* masks[] = {"*!*@bad.example.com", "Bob!*@*", "*!*@*.example.org"};
    for (std::size_t k = 1; k <= 3; ++k) akicks[k] = masks[k - 1];
    seed.Channel(0, CHANNEL_FIELD(Description), Seed::Text<128>("A channel, described again"))
        .Channel(0, CHANNEL_FIELD(AopList), IndexList<kMaxAops>({2, 3, 4, 2}))
        .Channel(0, CHANNEL_FIELD(AopCount), Seed::Bytes(std::uint8_t{4}))
        .Channel(0, CHANNEL_FIELD(AvoiceList), IndexList<kMaxAvoices>({4, 1}))
        .Channel(0, CHANNEL_FIELD(AvoiceCount), Seed::Bytes(std::uint8_t{2}))
        .Channel(0, CHANNEL_FIELD(CofounderList), IndexList<kMaxCofounders>({3}))
        .Channel(0, CHANNEL_FIELD(CofounderCount), Seed::Bytes(std::uint8_t{1}))
        .Channel(0, CHANNEL_FIELD(AkickList), Seed::Bytes(akicks))
        .Channel(0, CHANNEL_FIELD(AkickCount), Seed::Bytes(std::uint8_t{3}))
        .Channel(0, CHANNEL_FIELD(Topic), Seed::Text<253>("The kept topic"))
        .Channel(0, CHANNEL_FIELD(TopicSetter), Seed::Text<30>("Carol"))
        .Channel(0, CHANNEL_FIELD(Url), Seed::Text<72>("http://chan.example.org/"));
    for (const std::size_t option : {CHANNEL_FIELD(LeaveOps), CHANNEL_FIELD(InviteOnly),
                                     CHANNEL_FIELD(Secret), CHANNEL_FIELD(Moderated),
                                     CHANNEL_FIELD(Restrict), CHANNEL_FIELD(ServInChannel)}) {
        seed.Channel(0, option, Seed::Bytes(std::uint8_t{1}));
    }
    const StoredDateTime opped = Stamp({2026, 12, 1, 12, 0, 0});
    seed.Channel(1, CHANNEL_FIELD(Name), Seed::Text<64>("#second"))
        .Channel(1, CHANNEL_FIELD(Founder), Seed::Bytes(std::uint16_t{2}))
        .Channel(1, CHANNEL_FIELD(Password), Seed::Text<20>("secret2"))
        .Channel(1, CHANNEL_FIELD(SopList), IndexList<kMaxSops>({1, 0, 3}))
        .Channel(1, CHANNEL_FIELD(SopCount), Seed::Bytes(std::uint8_t{3}))
        .Channel(1, CHANNEL_FIELD(Protect), Seed::Bytes(std::uint8_t{1}))
        .Channel(1, CHANNEL_FIELD(LastOpped), Seed::Bytes(opped))
        .ChannelCount(2);
    return seed;
}

// Every nick list of the scene's channel at its capacity.
Seed FullChannelLists() {
    Seed seed;
    OneBased<std::uint16_t, kMaxAops> aops{};
    for (std::size_t k = 1; k <= kMaxAops; ++k) aops[k] = static_cast<std::uint16_t>(k % 5);
    OneBased<std::uint16_t, kMaxSops> sops{};
    for (std::size_t k = 1; k <= kMaxSops; ++k) sops[k] = static_cast<std::uint16_t>(k % 4 + 1);
    OneBased<ShortString<52>, kMaxAkicks> akicks{};
    for (std::size_t k = 1; k <= kMaxAkicks; ++k) akicks[k] = "*!*@host" + std::to_string(k) + ".example";
    seed.Channel(0, CHANNEL_FIELD(AopList), Seed::Bytes(aops))
        .Channel(0, CHANNEL_FIELD(AopCount), Seed::Bytes(std::uint8_t{kMaxAops}))
        .Channel(0, CHANNEL_FIELD(SopList), Seed::Bytes(sops))
        .Channel(0, CHANNEL_FIELD(SopCount), Seed::Bytes(std::uint8_t{kMaxSops}))
        .Channel(0, CHANNEL_FIELD(AkickList), Seed::Bytes(akicks))
        .Channel(0, CHANNEL_FIELD(AkickCount), Seed::Bytes(std::uint8_t{kMaxAkicks}));
    return seed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: database_seeds <corpus directory>\n", stderr);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    NickFields().Write(dir + "nick_fields.bin");
    Memos().Write(dir + "memos_and_a_fifth_nick.bin");
    ChannelFields().Write(dir + "channel_fields.bin");
    FullChannelLists().Write(dir + "full_channel_lists.bin");
    return 0;
}
