// OperServ SERVOP, SERVADM and STAFF, called as the OperServ dispatch calls
// them once it has checked the caller's level.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/command_table.h"
#include "services/oper/staff_commands.h"
#include "support/harness.h"
#include "support/service_fixtures.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Fixture for the OperServ staff-list commands. ROOT is identified to its own registered nick,
// Alice and Bob are registered, and commands run as if OperServ had already accepted ROOT's level.
class StaffListCommands : public ::testing::Test {
protected:
    void SetUp() override {
        IdentifiedOwner(h, "ROOT");
        RegisterNick(h, "Alice");
        RegisterNick(h, "Bob");
        // Deletes services.conf before every test, so ConfWritten reports only a save made by the
        // commands the test runs.
        std::filesystem::remove(conf());
    }
    using Command = CommandHandler;
    // Runs command for ROOT with the words after the command word.
    std::vector<std::string> Run(Command command, std::string_view words) {
        ServiceRequest request;
        request.sender = "ROOT";
        request.user = h.engine->users.FindOnline("ROOT");
        std::string_view rest = words;
        // Splits at most four words. arg[k] gets word k and argRest[k] the text from word k to the
        // end. For "ADD alice": arg[1]="ADD", argRest[1]="ADD alice", arg[2]=argRest[2]="alice".
        // Empty words leave every slot default, and anything after a fourth word stays only in
        // argRest[4].
        for (int k = 1; k <= 4 && !rest.empty(); ++k) {
            request.argRest[k] = rest;
            const std::size_t blank = rest.find(' ');
            request.arg[k] = rest.substr(0, blank);
            // With no blank left, rest becomes empty, which ends the loop after the last word.
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
        // The call names OperServ as the answering service, so every reply line starts
        // ":OperServ"; h.take() then hands back all lines sent.
        command(MakeServiceCall(*h.engine, h.engine->link, request, h.engine->names.operServ));
        return h.take();
    }
    // Returns a reference into the nick table, so a test both presets and reads StaffLevel through
    // it. Lowercase names find nicks registered with capitals.
    std::int8_t& level(std::string_view nick) {
        return h.engine->nicks->NickTable[FindNick(*h.engine->nicks, nick)].StaffLevel;
    }
    std::string conf() const { return h.dir.File("services.conf"); }
    bool ConfWritten() const { return std::filesystem::exists(conf()); }

    Harness h;
};

// ADD sets the level to exactly 1 from any start, so a level 2 or 3 is lowered, with the same two
// replies each time.
TEST_F(StaffListCommands, ServopAddSetsLevelOneWhateverItWas) {
    for (const int before : {0, 1, 2, 3}) {
        level("alice") = static_cast<std::int8_t>(before);
        EXPECT_THAT(Run(OperServServop, "ADD alice"),
                    ElementsAre(":OperServ NOTICE ROOT :Alice is now a Services Operator.",
                                ":OperServ GLOBOPS :* ROOT added Alice to the Services Operator list."));
        EXPECT_EQ(level("alice"), 1) << before;
    }
    // One check after the loop suffices: any ADD that succeeded has saved the lists.
    EXPECT_TRUE(ConfWritten());
}

// Keyword and nick match without regard to case, and the replies use the registered spelling
// "Alice".
TEST_F(StaffListCommands, ServopDel) {
    level("alice") = 1;
    EXPECT_THAT(Run(OperServServop, "del ALICE"),
                ElementsAre(":OperServ NOTICE ROOT :Alice is no longer a Services Operator.",
                            ":OperServ GLOBOPS :* ROOT deleted Alice from the Services Operator list."));
    EXPECT_EQ(level("alice"), 0);
    EXPECT_TRUE(ConfWritten());
}

// Every refusal answers with a single notice, leaves both levels as they were and saves nothing.
// DEL only removes level 1, so Alice at level 2 is refused, while Bob at 0 gets a different
// message.
TEST_F(StaffListCommands, ServopRefusalsChangeNothingAndWriteNothing) {
    level("alice") = 2;
    struct Case { const char* words; const char* reply; };
    const Case cases[] = {
        {"", "Syntax: SERVOP (Add/Del) <nickname>"},
        {"add", "Syntax: SERVOP (Add/Del) <nickname>"},
        {"remove alice", "Syntax: SERVOP (Add/Del) <nickname>"},
        {"add nobody", "That nick is not registered."},
        {"del alice", "You may only delete Services Operators."},
        {"del bob", "That user isn't a Services Operator!"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Run(OperServServop, c.words),
                    ElementsAre(std::string(":OperServ NOTICE ROOT :") + c.reply)) << c.words;
    }
    EXPECT_EQ(level("alice"), 2);
    EXPECT_EQ(level("bob"), 0);
    EXPECT_FALSE(ConfWritten());
}

// ADD sets level 2 from 0, 1 or 3. Each pass must repeat the same two replies.
TEST_F(StaffListCommands, ServadmAddAndDel) {
    for (const int before : {0, 1, 3}) {
        level("bob") = static_cast<std::int8_t>(before);
        EXPECT_THAT(Run(OperServServadm, "Add bob"),
                    ElementsAre(":OperServ NOTICE ROOT :Bob is now a Services Administrator.",
                                ":OperServ GLOBOPS :* ROOT added Bob to the Services Administrator list."));
        EXPECT_EQ(level("bob"), 2);
    }
    EXPECT_THAT(Run(OperServServadm, "del bob"),
                ElementsAre(":OperServ NOTICE ROOT :Bob is no longer a Services Administrator.",
                            ":OperServ GLOBOPS :* ROOT deleted Bob from the Services Administrator list."));
    EXPECT_EQ(level("bob"), 0);  // not back to Services Operator
    EXPECT_TRUE(ConfWritten());
}

// Alice at 3 and Bob at 1 are both refused by DEL, which only removes level 2. Each refusal keeps
// the levels and writes no file.
TEST_F(StaffListCommands, ServadmRefusals) {
    level("alice") = 3;
    level("bob") = 1;
    struct Case { const char* words; const char* reply; };
    const Case cases[] = {
        {"del", "Syntax: SERVADM (ADD/DEL) <nickname>"},
        {"x bob", "Syntax: SERVADM (ADD/DEL) <nickname>"},
        {"add nobody", "That nickname is not registered."},
        {"del alice", "You may only delete Services Administrators."},
        {"del bob", "That user does not have Services Adminsitrator privileges."},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Run(OperServServadm, c.words),
                    ElementsAre(std::string(":OperServ NOTICE ROOT :") + c.reply)) << c.words;
    }
    EXPECT_EQ(level("alice"), 3);
    EXPECT_EQ(level("bob"), 1);
    EXPECT_FALSE(ConfWritten());
}

// A level change leaves the online user's ServicesAccess alone; it takes effect when Bob next
// gains +o.
TEST_F(StaffListCommands, ChangedLevelTakesEffectAtTheNextAuthorization) {
    OwnerOnline(h, "Bob");
    MarkIdentified(h, "bob");
    // Opering before the change shows that a level of 0 grants no access.
    h.oper("bob");
    ASSERT_EQ(h.user("bob").ServicesAccess, 0);
    Run(OperServServadm, "add bob");
    EXPECT_EQ(h.user("bob").ServicesAccess, 0);
    // The fresh +o ends by setting +a on Bob, and only then does access become 2.
    EXPECT_THAT(h.oper("bob").back(), ::testing::EndsWith(" SVSMODE Bob +a"));
    EXPECT_EQ(h.user("bob").ServicesAccess, 2);
}

// STAFF prints a heading for each of levels 1 to 3, even the empty administrator list, and under
// each lists nicks in table order. Alice comes before Bob and ROOT before Carol, whatever order
// the levels were set in.
TEST_F(StaffListCommands, StaffListsEachLevelInTableOrder) {
    RegisterNick(h, "Carol");
    level("bob") = 1;
    level("root") = 3;
    level("alice") = 1;
    level("carol") = 3;
    EXPECT_THAT(Run(OperServStaff, ""),
                ElementsAre(":OperServ NOTICE ROOT :List of \002Services Operators\002:",
                            ":OperServ NOTICE ROOT : Alice",
                            ":OperServ NOTICE ROOT : Bob",
                            ":OperServ NOTICE ROOT :List of \002Services Administrators\002:",
                            ":OperServ NOTICE ROOT :List of \002Services Root Administrators\002:",
                            ":OperServ NOTICE ROOT : ROOT",
                            ":OperServ NOTICE ROOT : Carol",
                            ":OperServ NOTICE ROOT :End of STAFF."));
}

}  // namespace
}  // namespace kestrune::testing
