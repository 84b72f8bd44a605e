// The nick table and the channel table: lookups, appends and capacity.
#include <gtest/gtest.h>

#include <memory>

#include "store/channel_table.h"
#include "store/nick_store.h"

namespace kestrune {
namespace {

// Each test gets its own stores. WriteSentinel runs before any AddNick, so every table starts with
// the sentinel already in place.
struct Tables {
    std::unique_ptr<NickStore> nicks = std::make_unique<NickStore>();
    std::unique_ptr<ChannelTable> channels = std::make_unique<ChannelTable>();
    Tables() { WriteSentinel(*nicks); }
    // The password, address, real name and time are the same for every nick. A return of 0 means
    // the add was refused; on success, MemoForward is set to the nick's own index.
    std::uint16_t Register(std::string_view nick) {
        const std::uint16_t index = AddNick(*nicks, nick, "secret", "joe@host", "Joe", 46000.5);
        if (index != 0) nicks->NickTable[index].MemoForward = index;
        return index;
    }
};

// The lookup folds case and cuts the query to 30 characters: a 33-character query finds the stored
// 30 'a's at index 2. Index 0 means not found, which is what the empty string and the sentinel's
// name both give.
TEST(NickTable, FindNickFoldsAndCutsToThirtyCharacters) {
    Tables t;
    t.Register("NickServ");
    const std::string thirty(30, 'a');
    t.Register(thirty);
    EXPECT_EQ(FindNick(*t.nicks, "nickserv"), 1);
    EXPECT_EQ(FindNick(*t.nicks, thirty + "bcd"), 2);
    EXPECT_EQ(FindNick(*t.nicks, "Foo"), 0);
    EXPECT_EQ(FindNick(*t.nicks, ""), 0);
    EXPECT_EQ(FindNick(*t.nicks, "UNREGISTERED"), 0);   // the sentinel is never found
}

// Folding treats '[' and ']' as '{' and '}', so "Foo[1]" is found as "foo{1}".
TEST(NickTable, FoldingMakesBracketsAndBracesTheSameName) {
    Tables t;
    t.Register("Foo[1]");
    EXPECT_EQ(FindNick(*t.nicks, "foo{1}"), 1);
}

// Each text is cut to its field size: nick 30, password 20, address 72, real name 95. Registered
// and LastSeen both take the given time, and the first nick lands at index 1.
TEST(NickTable, AddNickFillsTheSlotAndCutsTexts) {
    Tables t;
    const std::uint16_t index = AddNick(*t.nicks, std::string(40, 'n'), std::string(25, 'p'),
                                        std::string(80, 'a'), std::string(100, 'r'), 46000.25);
    ASSERT_EQ(index, 1);
    const NickRecord& r = t.nicks->NickTable[1];
    EXPECT_EQ(r.Nick.size(), 30u);
    EXPECT_EQ(r.Password.size(), 20u);
    EXPECT_EQ(r.LastAddress.size(), 72u);
    EXPECT_EQ(r.RealName.size(), 95u);
    EXPECT_EQ(double(r.Registered), 46000.25);
    EXPECT_EQ(double(r.LastSeen), 46000.25);
    EXPECT_EQ(t.nicks->NickCount, 1);
}

// Slots run from 1 to 511. Adding a 512th nick returns 0 and leaves the count and the last entry
// unchanged.
TEST(NickTable, AddNickRefusesWhenAll511SlotsAreTaken) {
    Tables t;
    for (int i = 1; i <= 511; ++i) ASSERT_EQ(t.Register("n" + std::to_string(i)), i);
    EXPECT_EQ(t.Register("onemore"), 0);
    EXPECT_EQ(t.nicks->NickCount, 511);
    EXPECT_EQ(t.nicks->NickTable[511].Nick.view(), "n511");
}

// Channel names fold like nicks, so "#Help" finds "#help" and "#A{B}" finds "#a[b]". A
// 40-character name is found whole.
TEST(ChannelTable, FindChannelFoldsNames) {
    Tables t;
    const std::uint16_t founder = t.Register("Joe");
    const std::string forty = "#" + std::string(39, 'x');
    AddChannel(*t.channels, *t.nicks, "#help", founder, "pw", "Help desk", 46000.0);
    AddChannel(*t.channels, *t.nicks, forty, founder, "pw", "Long", 46000.0);
    AddChannel(*t.channels, *t.nicks, "#a[b]", founder, "pw", "Odd", 46000.0);
    EXPECT_EQ(FindChannel(*t.channels, "#Help"), 1);
    EXPECT_EQ(FindChannel(*t.channels, forty), 2);
    EXPECT_EQ(FindChannel(*t.channels, "#A{B}"), 3);
    EXPECT_EQ(FindChannel(*t.channels, "#nope"), 0);
}

// Channels fill indexes 1 to 256. The 257th is refused with 0, and the count stays at 256.
TEST(ChannelTable, AddChannelRefusesWhenAll256SlotsAreTaken) {
    Tables t;
    const std::uint16_t founder = t.Register("Joe");
    for (int k = 1; k <= 256; ++k) {
        ASSERT_EQ(AddChannel(*t.channels, *t.nicks, "#c" + std::to_string(k), founder, "pw",
                             "d", 46000.0),
                  k);
    }
    EXPECT_EQ(AddChannel(*t.channels, *t.nicks, "#more", founder, "pw", "d", 46000.0), 0);
    EXPECT_EQ(t.channels->ChannelCount, 256);
}

}  // namespace
}  // namespace kestrune
