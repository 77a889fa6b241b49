/*
 * Checks that a hundred new GUIDs differ and have the braced upper-case form, with version digit 4
 * and a variant digit of 8, 9, A or B.
 */
#include "platform/system/guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace plat::sys {
namespace {

TEST(Guid, RandomVersion4InRegistryForm) {
    const std::regex form(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace plat::sys
