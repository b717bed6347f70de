#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EditorFixture.h"
#include "screens/ShareLink.h"
#include "widgets/ButtonText.h"

namespace {

TEST(ShareLink, EncodesTheCodeAndGoesOnlyToARealWebHost) {
    EXPECT_EQ(ShareLink::percentEncode("WF2.1.0-3ZRp66Z-ab12cd34_~"), "WF2.1.0-3ZRp66Z-ab12cd34_~");
    EXPECT_EQ(ShareLink::percentEncode("a b&c=d#e/f?g%h\n\xff"),
              "a%20b%26c%3Dd%23e%2Ff%3Fg%25h%0A%FF");
    struct Case {
        const char* host;
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {"https://games.wrenfold.test", "https://games.wrenfold.test/demos/wf2/?level=C%26x%3D1"},
        {"HTTP://games.wrenfold.test:8080/",
         "HTTP://games.wrenfold.test:8080/demos/wf2/?level=C%26x%3D1"},
        {"https://games.wrenfold.test/mirror",
         "https://games.wrenfold.test/mirror/demos/wf2/?level=C%26x%3D1"},
        // The reserved stand-ins for a host.
        {"https://wrenfold.example", std::nullopt},
        {"https://Example.COM", std::nullopt},
        {"http://www.example.org./", std::nullopt},
        // Addresses that are no plain web host.
        {"file:///home/player", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"https://", std::nullopt},
        {"https://player@games.wrenfold.test", std::nullopt},
        {"https://games.wrenfold.test/?next=", std::nullopt},
        {"https://games.wrenfold.test#", std::nullopt},
        {"https://games wrenfold.test", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareLink::make(c.host, "C&x=1"), c.link) << c.host;
}

class EditorShare : public EditorFixture {
  protected:
    void pressShare() {
        const platform::Point at = game().buttExport->localToGlobal({20, 15});
        harness.mouseMove(at.x, at.y);
        harness.click(at.x, at.y);
        step(1);
    }
};

TEST_F(EditorShare, ThePlaceholderHostOpensNothingAndSaysWhy) {
    for (const char* host : {WF_WEB_HOST, "file:///home/player"}) {
        editor().webHost = host;
        openEditor();
        place(VUD, 2, 2);
        pressShare();
        ASSERT_TRUE(dialog().dialogActive) << host;
        EXPECT_EQ(dialog().tf->text().rfind("This copy of the game has no web site", 0), 0u);
        tap(KEY_ENTER);
        EXPECT_TRUE(pagesOpened.empty()) << host;
        // The explanation of sharing waits for a share that can happen.
        EXPECT_FALSE(velm::Settings::getInstance().getBool("editorShareShown", false)) << host;
        app->setMode("menu");
    }
}

TEST_F(EditorShare, TheFirstShareExplainsThenOpensTheLinkAndLaterSharesOpenAtOnce) {
    editor().webHost = "https://games.wrenfold.test";
    openEditor();
    place(VUD, 2, 2);
    const std::string link = "https://games.wrenfold.test/demos/wf2/?level=" + board();
    pressShare();
    ASSERT_TRUE(dialog().dialogActive);
    EXPECT_EQ(dialog().tf->text().rfind("Pressing the Share button opens your puzzle in the "
                                        "browser.",
                                        0),
              0u);
    EXPECT_TRUE(pagesOpened.empty());
    tap(KEY_ENTER);
    EXPECT_EQ(pagesOpened, (std::vector<std::string>{link}));
    EXPECT_EQ(storedSettings()["editorShareShown"], true);

    place(EXIT_BROWN, 4, 2);
    pressShare();
    EXPECT_FALSE(dialog().dialogActive);
    ASSERT_EQ(pagesOpened.size(), 2u);
    EXPECT_EQ(pagesOpened[1], "https://games.wrenfold.test/demos/wf2/?level=" + board());
    EXPECT_NE(pagesOpened[1], link);
}

}  // namespace
