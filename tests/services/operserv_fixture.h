#pragma once
// OperServ tests: an IRC operator "Op" (user op, host op.example.org) whose
// ServicesAccess the test sets, and a way to ask OperServ and hear the lines.
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/service_fixtures.h"

namespace kestrune::testing {

class OperServTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.introduce("Op", "op", "op.example.org");
        h.oper("Op");
    }
    void Level(int access) { h.user("Op").ServicesAccess = static_cast<std::int8_t>(access); }
    std::vector<std::string> Ask(std::string_view text) { return h.say("OP", "OperServ", text); }
    // ":OperServ NOTICE OP :<text>"
    static std::string Reply(std::string_view text) {
        return ":OperServ NOTICE OP :" + std::string(text);
    }
    static std::string Gnotice(std::string_view text) {
        return ":OperServ GNOTICE :" + std::string(text);
    }
    ServiceLists& lists() { return h.engine->lists; }
    std::string conf() const { return ReadFile(h.dir.File("services.conf")); }

    Harness h;
};

}  // namespace kestrune::testing
