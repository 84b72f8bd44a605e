// NickServ ACCESS LIST, ADD and DEL.
#include "nickserv_fixture.h"

using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Joe registers from host.example.com before each test, which puts joe@*.example.com in his list
// as mask 1.
class NickServAccess : public NickServTest {
protected:
    void SetUp() override { Register("Joe", "secret1", "host.example.com"); }
    std::vector<std::string> Masks() {
        std::vector<std::string> masks;
        const NickRecord& record = Rec("Joe");
        // Masks are stored from slot 1 up to AccessCount.
        for (std::size_t k = 1; k <= record.AccessCount; ++k)
            masks.push_back(record.AccessMasks[k].str());
        return masks;
    }
};

TEST_F(NickServAccess, ListsAddsAndDeletes) {
    // The ident's leading tilde is dropped from an added mask.
    EXPECT_EQ(Say("Joe", "access add ~ann@*.example.net"),
              Notices("Joe", {"ann@*.example.net added to your access mask list"}));
    // The mask keeps its case as typed.
    EXPECT_EQ(Say("Joe", "ACCESS Add Joe@Home"), Notices("Joe", {"Joe@Home added to your access mask list"}));
    EXPECT_EQ(Say("Joe", "access list"),
              Notices("Joe", {"\002Access list for Joe:", "  1 joe@*.example.com",
                              "  2 ann@*.example.net", "  3 Joe@Home", "End of list"}));

    // Exact, case-sensitive; the rest keep their order.
    EXPECT_EQ(Say("Joe", "access del joe@home"),
              Notices("Joe", {"joe@home is not in your access mask list"}));
    EXPECT_EQ(Say("Joe", "access del ann@*.example.net"),
              Notices("Joe", {"ann@*.example.net removed from your access mask list"}));
    // Deleting the middle mask leaves the other two in their old order.
    EXPECT_EQ(Masks(), (std::vector<std::string>{"joe@*.example.com", "Joe@Home"}));
}

TEST_F(NickServAccess, EleventhMaskIsRefused) {
    // Masks 2 to 10 join the one from registration, making ten.
    for (int k = 2; k <= 10; ++k) Say("Joe", "access add m" + std::to_string(k) + "@h");
    ASSERT_EQ(Rec("Joe").AccessCount, 10);
    // The eleventh mask is refused, and the list is left as it was.
    EXPECT_EQ(Say("Joe", "access add extra@h"), Notices("Joe", {"You already have 10 access masks!"}));
    EXPECT_EQ(Rec("Joe").AccessCount, 10);
    EXPECT_EQ(Masks().back(), "m10@h");
}

// An empty mask would match nobody and take a place in the list.
TEST_F(NickServAccess, AddWithoutMaskIsAUsageError) {
    const auto usage =
        Notices("Joe", {"Invalid syntax.", "Usage: /msg NickServ access add <mask>"});
    EXPECT_EQ(Say("Joe", "access add"), usage);
    // A bare tilde is empty once the tilde is dropped, so it gets the same usage error.
    EXPECT_EQ(Say("Joe", "access add ~"), usage);
    EXPECT_EQ(Masks(), (std::vector<std::string>{"joe@*.example.com"}));
}

TEST_F(NickServAccess, RefusesOthersAndUnknownOptions) {
    // A missing or unknown option gets the list of valid ones.
    EXPECT_EQ(Say("Joe", "access"), Notices("Joe", {"Valid options are LIST, ADD, and DEL."}));
    EXPECT_EQ(Say("Joe", "access clear"), Notices("Joe", {"Valid options are LIST, ADD, and DEL."}));

    Connect("Ann", "ann", "ann.example.net");
    // Ann is online, but her nick is not registered.
    EXPECT_EQ(Say("Ann", "access list"), Notices("Ann", {"Nick Ann not registered."}));

    // Being Recognised is not enough to change the list; ADD asks for the password.
    h.user("Joe").IdentState = IdentState::Recognised;
    EXPECT_EQ(Say("Joe", "access add x@y"),
              Notices("Joe", {"Password authentication needed for that command:",
                              "Retry after typing /msg NickServ identify <password>"}));
    EXPECT_EQ(Masks().size(), 1u);
}

}  // namespace
}  // namespace kestrune::testing
