// The recognition check tries every access mask of the nick, the first one
// included: an owner whose only matching mask is mask 1 is recognised.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"

using ::testing::ElementsAre;

namespace kestrune::testing {
namespace {

// Joe was last seen elsewhere; his masks, in order, are the given ones.
std::uint16_t RegisterJoe(Harness& h, std::initializer_list<const char*> masks) {
    NickStore& store = *h.engine->nicks;
    const std::uint16_t r =
        AddNick(store, "Joe", "secret", "joe@elsewhere.example", "Joe", h.clock.Now() - 10);
    store.NickTable[r].MemoForward = r;
    for (const char* mask : masks) AddAccessMask(store, r, mask);
    return r;
}

TEST(RecognitionFirstMask, TheOnlyMaskOrTheFirstOfSeveralRecognises) {
    const std::initializer_list<const char*> lists[] = {
        {"*@*.dial.example.org"},
        {"*@*.dial.example.org", "nomatch@*", "other@*.example.net"},
    };
    for (const auto& masks : lists) {
        // On connect.
        {
            Harness h;
            const std::uint16_t r = RegisterJoe(h, masks);
            EXPECT_THAT(h.introduce("joe", "joe", "ppp9.dial.example.org"),
                        ElementsAre(":NickServ SVSMODE JOE +r"))
                << masks.size() << " mask(s)";
            EXPECT_EQ(h.user("joe").IdentState, IdentState::Recognised);
            EXPECT_EQ(h.engine->nicks->NickTable[r].LastAddress, "joe@ppp9.dial.example.org");
        }
        // On a nick change.
        {
            Harness h;
            const std::uint16_t r = RegisterJoe(h, masks);
            h.introduce("guest", "joe", "ppp9.dial.example.org");
            h.take();
            h.feed(":GUEST NICK Joe");
            EXPECT_THAT(h.take(), ElementsAre(":NickServ SVSMODE Joe +r")) << masks.size() << " mask(s)";
            EXPECT_EQ(h.user("joe").IdentState, IdentState::Recognised);
            EXPECT_EQ(h.engine->nicks->NickTable[r].LastAddress, "joe@ppp9.dial.example.org");
        }
    }
}

}  // namespace
}  // namespace kestrune::testing
