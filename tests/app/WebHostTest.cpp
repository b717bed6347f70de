/*
 * One table checks WebHost. isWebHost accepts http or https hosts (any letter case, with a port or
 * path) but rejects other schemes, user info, a query and empty input. isPlaceholder flags example
 * domains in any case or with a trailing dot, but not a name that only ends in the same letters.
 * hasPages holds exactly for a web host that is not a placeholder.
 */
#include "app/WebHost.h"

#include <gtest/gtest.h>

namespace {

TEST(WebHost, OnlyARealWebHostHasPages) {
    const struct {
        const char* host;
        bool webHost;
        bool placeholder;
    } cases[] = {
        {"https://games.wrenfold.test", true, false},
        {"HTTP://games.wrenfold.test:8080/mirror", true, false},
        {"https://wrenfold.example", true, true},
        {"https://Example.COM", true, true},
        {"http://www.example.org./", true, true},
        {"https://notexample.com", true, false},
        {"file:///home/player", false, false},
        {"javascript:alert(1)", false, false},
        {"https://player@games.wrenfold.test", false, false},
        {"https://games.wrenfold.test/?next=", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebHost::isWebHost(c.host), c.webHost) << c.host;
        EXPECT_EQ(WebHost::isPlaceholder(c.host), c.placeholder) << c.host;
        EXPECT_EQ(WebHost::hasPages(c.host), c.webHost && !c.placeholder) << c.host;
    }
}

}  // namespace
