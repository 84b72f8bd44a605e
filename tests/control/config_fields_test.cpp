// The checks "config set" makes before a value is saved: the port is a
// number from 1 to 65535, and the administrator's fields hold no ':' (the
// field separator of their services.conf line).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control/config_fields.h"

namespace kestrune {
namespace {

TEST(ConfigFields, ValuesRefusedAndTaken) {
    struct Case {
        const char* field;
        const char* value;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"port", "0", "port must be a number from 1 to 65535, not \"0\"."},
        {"port", "00000", "port must be a number from 1 to 65535, not \"00000\"."},
        {"port", "1", std::nullopt},
        {"port", "65535", std::nullopt},
        {"port", "65536", "port must be a number from 1 to 65535, not \"65536\"."},
        {"admin-nick", "Jo:", "admin-nick must not contain ':'."},
        {"admin-name", ":Jo Doe", "admin-name must not contain ':'."},
        {"admin-email", "jo@example.net:25", "admin-email must not contain ':'."},
        {"admin-nick", "Jo", std::nullopt},
        {"admin-name", "Jo Doe", std::nullopt},
        {"admin-email", "jo@example.net", std::nullopt},
    };
    for (const Case& c : cases) {
        const ConfigField* field = FindConfigField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(CheckConfigValue(*field, c.value), c.refusal) << c.field << " " << c.value;
    }
}

}  // namespace
}  // namespace kestrune
