// The nick table and the channel table: lookups, appends and capacity.
#include <gtest/gtest.h>

#include <memory>

#include "store/channel_table.h"
#include "store/nick_store.h"

namespace kestrune {
namespace {

// Fresh nick and channel tables for each test, held through unique_ptr. WriteSentinel fills nick
// index 0 with the "UNREGISTERED" sentinel, so registered nicks start at index 1.
struct Tables {
    std::unique_ptr<NickStore> nicks = std::make_unique<NickStore>();
    std::unique_ptr<ChannelTable> channels = std::make_unique<ChannelTable>();
    Tables() { WriteSentinel(*nicks); }
    // AddNick returns the new index, or 0 when it refuses. Every nick gets the same password,
    // address, real name and time. MemoForward is set to the nick's own index, which the
    // DeleteNick tests rely on when they check where forwards point after a deletion.
    std::uint16_t Register(std::string_view nick) {
        const std::uint16_t index = AddNick(*nicks, nick, "secret", "joe@host", "Joe", 46000.5);
        if (index != 0) nicks->NickTable[index].MemoForward = index;
        return index;
    }
};

// FindNick folds case and compares only the first 30 characters. That is why the 33-character name
// finds the 30-'a' nick at index 2, while an empty name and the sentinel's name both give 0.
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

// Folding sets bit 0x20, which turns '[' and ']' into '{' and '}', so both spellings find index 1.
TEST(NickTable, FoldingMakesBracketsAndBracesTheSameName) {
    Tables t;
    t.Register("Foo[1]");
    EXPECT_EQ(FindNick(*t.nicks, "foo{1}"), 1);
}

// The fields are cut to 30, 20, 72 and 95 characters. Registered and LastSeen both take the time
// passed in.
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

// Nick indices run 1 to 511. The 512th registration returns 0 and leaves the count and the last
// slot untouched.
TEST(NickTable, AddNickRefusesWhenAll511SlotsAreTaken) {
    Tables t;
    for (int i = 1; i <= 511; ++i) ASSERT_EQ(t.Register("n" + std::to_string(i)), i);
    EXPECT_EQ(t.Register("onemore"), 0);
    EXPECT_EQ(t.nicks->NickCount, 511);
    EXPECT_EQ(t.nicks->NickTable[511].Nick.view(), "n511");
}

// A 40-character channel name is found whole, and channel names fold the same way nicks do.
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

// Channel indices run 1 to 256, and AddChannel returns 0 once all are taken.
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

// Five nicks a..e; channel #one founded by b lists b and e everywhere,
// channel #two founded by e; a forwards to b, c forwards to e.
struct FiveNicks : Tables {
    // Nicks a to e get indices 1 to 5, and #one and #two get channel indices 1 and 2.
    FiveNicks() {
        for (const char* nick : {"a", "b", "c", "d", "e"}) Register(nick);
        nicks->NickTable[1].MemoForward = 2;
        nicks->NickTable[3].MemoForward = 5;
        AddChannel(*channels, *nicks, "#one", 2, "pw", "one", 46000.0);
        AddChannel(*channels, *nicks, "#two", 5, "pw", "two", 46000.0);
        for (ChannelList list : {ChannelList::Aop, ChannelList::Sop, ChannelList::Avoice,
                                 ChannelList::Cofounder}) {
            AddToChannelList(*channels, *nicks, list, 1, "b");
            AddToChannelList(*channels, *nicks, list, 1, "e");
            // d is listed as well, third after b and e on every list of #one.
            AddToChannelList(*channels, *nicks, list, 1, "d");
        }
        // One memo each for b, d and e, stored in pool slots 1, 2 and 3 in that order.
        AddMemo(*nicks, 2, "a", "to b");
        AddMemo(*nicks, 4, "a", "to d");
        AddMemo(*nicks, 5, "a", "to e");
    }
};

// Deleting index 2 moves the last nick, e at 5, into slot 2 and clears slot 5. a forwarded to b,
// so it now forwards to its own index 1, and c forwarded to e, so it follows e to 2. #one loses
// its founder and is deleted, the last channel #two moves into channel slot 1 with its founder
// renumbered from 5 to 2, and b's memo leaves the pool, taking it from 3 to 2.
TEST(DeleteNick, TheLastNickTakesTheFreedIndexEverywhere) {
    FiveNicks t;
    DeleteNick(*t.nicks, *t.channels, 2);   // b goes, e moves to 2
    const NickStore& nicks = *t.nicks;
    EXPECT_EQ(nicks.NickCount, 4);
    EXPECT_EQ(nicks.NickTable[2].Nick.view(), "e");
    EXPECT_TRUE(nicks.NickTable[5].Nick.empty());
    EXPECT_TRUE(nicks.NickTable[5].Password.empty());
    EXPECT_EQ(nicks.NickTable[1].MemoForward, 1);   // forwarded to b: now to itself
    EXPECT_EQ(nicks.NickTable[3].MemoForward, 2);   // forwarded to e: follows e
    EXPECT_EQ(nicks.NickTable[2].MemoForward, 2);

    // #one lost its founder and went; #two (founded by e) moved to index 1.
    ASSERT_EQ(t.channels->ChannelCount, 1);
    const ChannelRecord& two = t.channels->Channels[1];
    EXPECT_EQ(two.Name.view(), "#two");
    EXPECT_EQ(two.Founder, 2);

    // b's memo is gone, the others still read right.
    EXPECT_EQ(nicks.MemoPoolCount, 2);
    // MemoSlots is 1-based and holds pool indices into MemoText.
    EXPECT_EQ(nicks.MemoText[nicks.NickTable[2].MemoSlots[1]].view(), "to e");
    EXPECT_EQ(nicks.MemoText[nicks.NickTable[4].MemoSlots[1]].view(), "to d");
}

// #three's Aop list is d then e, that is [4, 5]. Deleting d turns its entry into 0, the sentinel,
// rather than removing it, and e's entry follows e to index 4, giving [0, 4] with the count still
// 2.
TEST(DeleteNick, ListEntriesOfTheDroppedNickStayAsZero) {
    FiveNicks t;
    AddChannel(*t.channels, *t.nicks, "#three", 1, "pw", "three", 46000.0);
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Aop, 3, "d");
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Aop, 3, "e");
    DeleteNick(*t.nicks, *t.channels, 4);   // d goes, e moves to 4
    const std::uint16_t three = FindChannel(*t.channels, "#three");
    ASSERT_NE(three, 0);
    const ChannelRecord& c = t.channels->Channels[three];
    EXPECT_EQ(c.AopCount, 2);
    EXPECT_EQ(c.AopList[1], 0);
    EXPECT_EQ(c.AopList[2], 4);
    EXPECT_EQ(t.nicks->NickTable[c.AopList[1]].Nick.view(), "UNREGISTERED");

    // Removed by the sentinel's name, in any case, one entry per call.
    EXPECT_EQ(DeleteFromChannelList(*t.channels, *t.nicks, ChannelList::Aop, three,
                                    "Unregistered"),
              kListRemoved);
    EXPECT_EQ(c.AopCount, 1);
    EXPECT_EQ(c.AopList[1], 4);
    EXPECT_EQ(DeleteFromChannelList(*t.channels, *t.nicks, ChannelList::Aop, three,
                                    "unregistered"),
              kNotInList);
}

// Deleting the only nick also removes the channel it founded and its memo, leaving every count at
// 0.
TEST(DeleteNick, TheOnlyNickLeavesAnEmptyTable) {
    Tables t;
    t.Register("solo");
    AddChannel(*t.channels, *t.nicks, "#solo", 1, "pw", "d", 46000.0);
    AddMemo(*t.nicks, 1, "x", "memo");
    DeleteNick(*t.nicks, *t.channels, 1);
    EXPECT_EQ(t.nicks->NickCount, 0);
    EXPECT_EQ(t.channels->ChannelCount, 0);
    EXPECT_EQ(t.nicks->MemoPoolCount, 0);
    EXPECT_EQ(FindNick(*t.nicks, "solo"), 0);
}

// AddAccessMask returns 0 when it adds and 1 when all 10 are taken. Slot 7 is overwritten so that
// "dup@x" stands at 3 and 7. DeleteAccessMask compares exactly, so "DUP@x" returns 1 for not
// found. "dup@x" returns 0 and removes the later copy at 7, slots 8 to 10 shift down, and the
// freed slot 10 then takes a 70-character mask cut to 64.
TEST(AccessMasks, TenAtMostAndTheLaterCopyGoesFirst) {
    Tables t;
    const std::uint16_t joe = t.Register("joe");
    for (int k = 1; k <= 10; ++k) {
        ASSERT_EQ(AddAccessMask(*t.nicks, joe, k == 3 ? "dup@x" : "m" + std::to_string(k)), 0);
    }
    t.nicks->NickTable[joe].AccessMasks[7] = "dup@x";
    EXPECT_EQ(AddAccessMask(*t.nicks, joe, "eleven@x"), 1);
    const NickRecord& r = t.nicks->NickTable[joe];
    EXPECT_EQ(r.AccessCount, 10);

    EXPECT_EQ(DeleteAccessMask(*t.nicks, joe, "DUP@x"), 1);   // exact comparison
    EXPECT_EQ(DeleteAccessMask(*t.nicks, joe, "dup@x"), 0);
    EXPECT_EQ(r.AccessCount, 9);
    EXPECT_EQ(r.AccessMasks[3].view(), "dup@x");
    EXPECT_EQ(r.AccessMasks[7].view(), "m8");
    EXPECT_EQ(r.AccessMasks[9].view(), "m10");
    EXPECT_TRUE(r.AccessMasks[10].empty());
    EXPECT_EQ(AddAccessMask(*t.nicks, joe, std::string(70, 'x')), 0);
    EXPECT_EQ(r.AccessMasks[10].size(), 64u);
}

// Memos m1 to m3 sit at positions 1 to 3, with m2 marked read. Deleting position 1 moves the
// newest, m3, into it along with its unread flag 1, leaves m2 at 2, clears the flag at 3, and
// lowers UnreadCount because m1 was unread.
TEST(Memos, DeletingMemoOneGivesItsNumberToTheNewest) {
    Tables t;
    const std::uint16_t joe = t.Register("joe");
    for (const char* text : {"m1", "m2", "m3"}) ASSERT_TRUE(AddMemo(*t.nicks, joe, "ann", text));
    NickRecord& r = t.nicks->NickTable[joe];
    r.MemoUnread[2] = 0;
    r.UnreadCount = 2;
    DeleteMemo(*t.nicks, joe, 1);
    EXPECT_EQ(r.MemoCount, 2);
    EXPECT_EQ(r.UnreadCount, 1);
    EXPECT_EQ(t.nicks->MemoText[r.MemoSlots[1]].view(), "m3");
    EXPECT_EQ(t.nicks->MemoText[r.MemoSlots[2]].view(), "m2");
    EXPECT_EQ(r.MemoUnread[1], 1);
    EXPECT_EQ(r.MemoUnread[2], 0);
    EXPECT_EQ(r.MemoUnread[3], 0);   // the vacated position keeps no flag
    EXPECT_EQ(t.nicks->MemoPoolCount, 2);

    // Deleting the newest position moves nothing. Deleting the last memo, m3, which is still
    // unread, brings UnreadCount to 0.
    DeleteMemo(*t.nicks, joe, 2);      // the newest goes: nothing moves
    EXPECT_EQ(r.MemoCount, 1);
    EXPECT_EQ(r.MemoUnread[2], 0);
    DeleteMemo(*t.nicks, joe, 1);      // the last, unread one
    EXPECT_EQ(r.UnreadCount, 0);
    EXPECT_EQ(r.MemoUnread[1], 0);
}

// Deleting joe's memo frees pool slot 1, and the pool's last slot, 3, moves into it. Its owner ann
// has MemoSlots[2] renumbered from 3 to 1, and the sender moves with the text.
TEST(Memos, CompactingThePoolRenumbersAnotherNicksMemo) {
    Tables t;
    const std::uint16_t joe = t.Register("joe");
    const std::uint16_t ann = t.Register("ann");
    AddMemo(*t.nicks, joe, "x", "joe 1");   // slot 1
    AddMemo(*t.nicks, ann, "x", "ann 1");   // slot 2
    AddMemo(*t.nicks, ann, "x", "ann 2");   // slot 3
    DeleteMemo(*t.nicks, joe, 1);           // slot 3 moves into slot 1
    const NickRecord& a = t.nicks->NickTable[ann];
    EXPECT_EQ(t.nicks->MemoPoolCount, 2);
    EXPECT_EQ(a.MemoSlots[2], 1);
    EXPECT_EQ(t.nicks->MemoText[a.MemoSlots[1]].view(), "ann 1");
    EXPECT_EQ(t.nicks->MemoText[a.MemoSlots[2]].view(), "ann 2");
    EXPECT_EQ(t.nicks->MemoSender[a.MemoSlots[2]].view(), "x");
}

// The pool holds 4096 memos, here 64 nicks with 64 each. The 4097th is refused without touching
// any count or text, and deleting one memo makes room again.
TEST(Memos, AFullPoolRefusesTheMemoAndKeepsEveryOther) {
    Tables t;
    for (int i = 1; i <= 64; ++i) t.Register("n" + std::to_string(i));
    for (int i = 1; i <= 64; ++i) {
        for (int m = 1; m <= 64; ++m) {
            ASSERT_TRUE(AddMemo(*t.nicks, i, "s", std::to_string(i) + "/" + std::to_string(m)));
        }
    }
    ASSERT_EQ(t.nicks->MemoPoolCount, 4096);
    const std::uint16_t late = t.Register("late");
    EXPECT_FALSE(AddMemo(*t.nicks, late, "s", "the 4097th"));
    EXPECT_EQ(t.nicks->MemoPoolCount, 4096);
    EXPECT_EQ(t.nicks->NickTable[late].MemoCount, 0);
    EXPECT_EQ(t.nicks->NickTable[1].MemoCount, 64);
    EXPECT_EQ(t.nicks->MemoText[t.nicks->NickTable[64].MemoSlots[64]].view(), "64/64");

    // Room again once one memo is deleted.
    DeleteMemo(*t.nicks, 1, 1);
    EXPECT_TRUE(AddMemo(*t.nicks, late, "s", "now it fits"));
}

// A nick holds at most 64 memos, and a refused memo takes no pool slot.
TEST(Memos, A65thMemoForOneNickIsRefused) {
    Tables t;
    const std::uint16_t joe = t.Register("joe");
    for (int m = 1; m <= 64; ++m) ASSERT_TRUE(AddMemo(*t.nicks, joe, "s", "memo"));
    EXPECT_FALSE(AddMemo(*t.nicks, joe, "s", "one too many"));
    EXPECT_EQ(t.nicks->NickTable[joe].MemoCount, 64);
    EXPECT_EQ(t.nicks->MemoPoolCount, 64);
}

// The text is cut to 240 and the sender to 72. The first memo in an empty pool goes to slot 1 and
// counts as unread.
TEST(Memos, TextsAreCutToTheirRoom) {
    Tables t;
    const std::uint16_t joe = t.Register("joe");
    AddMemo(*t.nicks, joe, std::string(80, 's'), std::string(300, 't'));
    EXPECT_EQ(t.nicks->MemoText[1].size(), 240u);
    EXPECT_EQ(t.nicks->MemoSender[1].size(), 72u);
    EXPECT_EQ(t.nicks->NickTable[joe].UnreadCount, 1);
}

// The capacities are Aop 103, Sop 60, Avoice 24, Cofounder 4 and Akick 16. The same nick can be
// added again and again. On a full list the unregistered "nobody" gets kListFull, not
// kNickNotRegistered, so the room check comes first.
TEST(ChannelLists, FullListsRefuseBeforeTheNickIsLookedUp) {
    struct Case {
        ChannelList list;
        int capacity;
    };
    for (const Case& c : {Case{ChannelList::Aop, 103}, Case{ChannelList::Sop, 60},
                          Case{ChannelList::Avoice, 24}, Case{ChannelList::Cofounder, 4},
                          Case{ChannelList::Akick, 16}}) {
        Tables t;
        t.Register("joe");
        AddChannel(*t.channels, *t.nicks, "#c", 1, "pw", "d", 46000.0);
        for (int k = 1; k <= c.capacity; ++k) {
            ASSERT_EQ(AddToChannelList(*t.channels, *t.nicks, c.list, 1, "joe"), kListAdded);
        }
        EXPECT_EQ(AddToChannelList(*t.channels, *t.nicks, c.list, 1, "nobody"), kListFull);
    }
}

// Nick lists store the nick's index, found with folded case, so "JOE" stores 1. A name that is not
// registered is reported not in the list when deleting.
TEST(ChannelLists, NickListsTakeRegisteredNicksOnly) {
    Tables t;
    t.Register("joe");
    AddChannel(*t.channels, *t.nicks, "#c", 1, "pw", "d", 46000.0);
    EXPECT_EQ(AddToChannelList(*t.channels, *t.nicks, ChannelList::Sop, 1, "nobody"),
              kNickNotRegistered);
    EXPECT_EQ(AddToChannelList(*t.channels, *t.nicks, ChannelList::Sop, 1, "JOE"), kListAdded);
    EXPECT_EQ(t.channels->Channels[1].SopList[1], 1);
    EXPECT_EQ(DeleteFromChannelList(*t.channels, *t.nicks, ChannelList::Sop, 1, "nobody"),
              kNotInList);
}

// The list holds indices [1, 2, 1, 3]. Deleting "A" removes the copy at position 3, leaving [1, 2,
// 3].
TEST(ChannelLists, DeletingANickListedTwiceRemovesTheLaterCopy) {
    Tables t;
    for (const char* nick : {"a", "b", "c"}) t.Register(nick);
    AddChannel(*t.channels, *t.nicks, "#c", 1, "pw", "d", 46000.0);
    for (const char* nick : {"a", "b", "a", "c"}) {
        AddToChannelList(*t.channels, *t.nicks, ChannelList::Aop, 1, nick);
    }
    EXPECT_EQ(DeleteFromChannelList(*t.channels, *t.nicks, ChannelList::Aop, 1, "A"), kListRemoved);
    const ChannelRecord& c = t.channels->Channels[1];
    ASSERT_EQ(c.AopCount, 3);
    EXPECT_EQ(c.AopList[1], 1);
    EXPECT_EQ(c.AopList[2], 2);
    EXPECT_EQ(c.AopList[3], 3);
}

// Akick entries are mask texts cut to 52 characters, so the 64-character mask keeps 52. Deletion
// compares the whole text with folded case, and later entries shift down.
TEST(ChannelLists, AutoKicksAreCutAndComparedFolded) {
    Tables t;
    t.Register("joe");
    AddChannel(*t.channels, *t.nicks, "#c", 1, "pw", "d", 46000.0);
    const std::string longMask = "*!*@" + std::string(60, 'h');
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Akick, 1, "Bad!*@*");
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Akick, 1, longMask);
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Akick, 1, "x!*@*");
    const ChannelRecord& c = t.channels->Channels[1];
    EXPECT_EQ(c.AkickList[2].size(), 52u);
    EXPECT_EQ(DeleteFromChannelList(*t.channels, *t.nicks, ChannelList::Akick, 1, "bad!*@*"),
              kListRemoved);
    EXPECT_EQ(c.AkickCount, 2);
    EXPECT_EQ(c.AkickList[1].view(), "x!*@*");
    EXPECT_EQ(DeleteFromChannelList(*t.channels, *t.nicks, ChannelList::Akick, 1, "*"),
              kNotInList);   // not a wildcard match
}

// Deleting #b moves #c, with its lists, into slot 2. The new channel then reuses slot 3 and must
// start with empty lists, Protect 1, other modes 0, ServInChannel 0 and LastOpped 0, so nothing
// left by #c carries over. TopicSetter is the founder's nick, ann at index 2, and Url is empty.
TEST(ChannelTable, DeleteMovesTheLastChannelAndAFreedSlotStartsClean) {
    Tables t;
    t.Register("joe");
    t.Register("ann");
    for (const char* name : {"#a", "#b", "#c"}) {
        AddChannel(*t.channels, *t.nicks, name, 1, "pw", "d", 46000.0);
    }
    ChannelRecord& c = t.channels->Channels[3];
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Akick, 3, "x!*@*");
    AddToChannelList(*t.channels, *t.nicks, ChannelList::Aop, 3, "ann");
    c.Secret = c.InviteOnly = c.Moderated = c.LeaveOps = c.Restrict = 1;
    c.Protect = 0;
    c.ServInChannel = 1;
    c.LastOpped = 46100.0;

    DeleteChannel(*t.channels, 2);
    EXPECT_EQ(t.channels->ChannelCount, 2);
    EXPECT_EQ(t.channels->Channels[2].Name.view(), "#c");
    EXPECT_EQ(t.channels->Channels[2].AkickCount, 1);

    const std::uint16_t fresh = AddChannel(*t.channels, *t.nicks, "#new", 2, "pw", "Fresh topic",
                                           46200.0);
    ASSERT_EQ(fresh, 3);
    const ChannelRecord& n = t.channels->Channels[3];
    EXPECT_EQ(n.AopCount + n.SopCount + n.AvoiceCount + n.CofounderCount + n.AkickCount, 0);
    EXPECT_EQ(n.Protect, 1);
    EXPECT_EQ(n.Secret + n.InviteOnly + n.Moderated + n.LeaveOps + n.Restrict, 0);
    EXPECT_EQ(n.ServInChannel, 0);
    EXPECT_EQ(double(n.LastOpped), 0.0);
    EXPECT_EQ(n.Topic.view(), "Fresh topic");
    EXPECT_EQ(n.TopicSetter.view(), "ann");
    EXPECT_TRUE(n.Url.empty());
}

}  // namespace
}  // namespace kestrune
