/*
 * Fills a fresh harness with a fixed network through the engine's nick store, channel table,
 * service lists and console. The nicks are registered first because the numbers RegisterNick
 * returns are the indexes that every later per-nick field, memo, forward and channel entry refers
 * to. Dave's empty password is the banished state, the same test the database export applies.
 * Carol's memos forward to Alice, and #chan belongs to Alice, with Bob on its Aop list, Carol on
 * its Sop list and one akick mask.
 */
#include "fuzz_scene.h"

#include "store/channel_table.h"
#include "store/nick_store.h"
#include "support/service_fixtures.h"

namespace kestrune {

void BuildScene(testing::Harness& h) {
    NickStore& nicks = *h.engine->nicks;
    const std::uint16_t alice = testing::RegisterNick(h, "Alice", "secret1");
    const std::uint16_t bob = testing::RegisterNick(h, "Bob", "secret2");
    const std::uint16_t carol = testing::RegisterNick(h, "Carol", "secret3");
    const std::uint16_t dave = testing::RegisterNick(h, "Dave", "");
    nicks.NickTable[alice].StaffLevel = 3;
    AddAccessMask(nicks, alice, "alice@*.example.org");
    nicks.NickTable[bob].KillEnforce = 1;
    nicks.NickTable[carol].StaffLevel = 1;
    nicks.NickTable[carol].MemoForward = alice;
    nicks.NickTable[dave].KillEnforce = 1;
    nicks.NickTable[dave].IgnoreMemos = 1;
    // Alice ends up holding three memos and Bob one, so a memo list longer than one entry exists
    // from the start.
    for (const char* text : {"first", "second", "third"}) AddMemo(nicks, alice, "Bob", text);
    AddMemo(nicks, bob, "Carol", "hello Bob");

    ChannelTable& channels = *h.engine->channels;
    const std::uint16_t chan =
        AddChannel(channels, nicks, "#chan", alice, "chanpass", "A channel", h.clock.Now());
    AddToChannelList(channels, nicks, ChannelList::Aop, chan, "Bob");
    AddToChannelList(channels, nicks, ChannelList::Sop, chan, "Carol");
    AddToChannelList(channels, nicks, ChannelList::Akick, chan, "*!*@bad.example.com");

    ServiceLists& lists = h.engine->lists;
    lists.AutoKillCount = 1;
    lists.AutoKillList[1].UserMask = "*";
    lists.AutoKillList[1].HostMask = "*.akilled.example";
    lists.AutoKillList[1].MinutesLeft = -1;
    lists.IgnoreCount = 1;
    lists.IgnoreList[1].UserMask = "*";
    lists.IgnoreList[1].HostMask = "ignored.example";
    lists.CloneLimitCount = 1;
    lists.CloneLimitList[1].Mask = "*@clones.example";
    lists.CloneLimitList[1].WarnLimit = 2;
    lists.CloneLimitList[1].KillLimit = 3;
    lists.JupeCount = 1;
    lists.JupeList[1].ServerName = "juped.example.net";
    lists.JupeList[1].Reason = "abuse";
    h.console.SetChecked(ConsoleCheck::AutoGreetEnable, true);
    h.console.SetField(ConsoleField::AutoGreetEdit, "Welcome to the network");
    h.console.SetMotdLines({"Services message of the day", ""});
}

}  // namespace kestrune
