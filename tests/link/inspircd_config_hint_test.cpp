/*
 * Checks the InspIRCd configuration lines suggested for linking services: a bind, a link block, a
 * uline and two module lines, built from the uplink host, port, password and services server name.
 */
#include "link/inspircd_config_hint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

TEST(InspircdConfigHint, NamesTheServicesServerPortAndPassword) {
    EXPECT_THAT(InspircdConfigLines({"localhost", "7000", "s3cret", "services.example.net"}),
                ElementsAre("<bind address=\"\" port=\"7000\" type=\"servers\">",
                            "<link name=\"services.example.net\" ipaddr=\"127.0.0.1\" port=\"7000\" "
                            "allowmask=\"127.0.0.1\" sendpass=\"s3cret\" recvpass=\"s3cret\">",
                            "<uline server=\"services.example.net\" silent=\"yes\">",
                            "<module name=\"spanningtree\">", "<module name=\"services_account\">"));
}

// Any host other than localhost puts a placeholder for this machine's address in both ipaddr and
// allowmask.
TEST(InspircdConfigHint, AServerElsewhereLeavesThisMachinesAddressToFillIn) {
    const auto lines = InspircdConfigLines({"irc.example.net", "7000", "pw", "services.example.net"});
    EXPECT_EQ(lines[1],
              "<link name=\"services.example.net\" ipaddr=\"<IP of this comp>\" port=\"7000\" "
              "allowmask=\"<IP of this comp>\" sendpass=\"pw\" recvpass=\"pw\">");
}

}  // namespace
}  // namespace kestrune
