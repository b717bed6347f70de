/*
 * Tests sharing a puzzle from the editor. ShareLink::make builds the link from a web host and a
 * level code, or gives nothing when the host is refused. The editor's Share button shows and
 * copies the code when no host can be used. With a usable host, the first share explains and then
 * opens the page, and later shares open it at once. The test records opened pages in pagesOpened
 * instead of a browser.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EditorFixture.h"
#include "screens/ShareLink.h"
#include "widgets/ButtonText.h"

namespace {

// "&" and "=" in the code are expected as %26 and %3D. A trailing slash on the host is not
// doubled, and a port, a path and the scheme's case are kept.
TEST(ShareLink, EncodesTheCodeAndGoesOnlyToARealWebHost) {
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
        // The point (20, 15) lies inside the Share button.
        const platform::Point at = game().buttExport->localToGlobal({20, 15});
        harness.mouseMove(at.x, at.y);
        harness.click(at.x, at.y);
        step(1);
    }
};

// Without a web host the puzzle leaves as its code: shown, on the clipboard, and with the command
// that plays it on another copy of the game.
TEST_F(EditorShare, WithoutAWebHostTheCodeIsShownAndCopied) {
    // Both hosts are expected to lead to the no-web-site dialog.
    for (const char* host : {WF_WEB_HOST, "file:///home/player"}) {
        editor().webHost = host;
        // Emptying the clipboard first means a matching clipboard can only come from the share.
        SDL_SetClipboardText("");
        openEditor();
        place(VUD, 2, 2);
        const std::string code = board();
        pressShare();
        ASSERT_TRUE(dialog().dialogActive) << host;
        const std::string text = dialog().tf->text();
        EXPECT_EQ(text.rfind("This copy of the game has no web site to share puzzles on", 0), 0u);
        EXPECT_NE(text.find("\n\n" + code + "\n\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nwrenfold --level " + code), std::string::npos) << text;
        // SDL hands back a copy that must be freed with SDL_free.
        char* clipboard = SDL_GetClipboardText();
        EXPECT_EQ(std::string(clipboard), code);
        SDL_free(clipboard);
        EXPECT_NE(text.find("on your clipboard"), std::string::npos) << text;
        tap(KEY_ENTER);
        EXPECT_FALSE(dialog().dialogActive);
        EXPECT_TRUE(pagesOpened.empty()) << host;
        // The explanation of sharing waits for a share that can happen.
        EXPECT_FALSE(velm::Settings::getInstance().getBool("editorShareShown", false)) << host;
        // Going back to the menu lets openEditor on the next pass start from the title menu as it
        // expects.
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
    // Nothing opens until the explanation is answered.
    EXPECT_TRUE(pagesOpened.empty());
    tap(KEY_ENTER);
    EXPECT_EQ(pagesOpened, (std::vector<std::string>{link}));
    EXPECT_EQ(storedSettings()["editorShareShown"], true);

    place(EXIT_BROWN, 4, 2);
    pressShare();
    EXPECT_FALSE(dialog().dialogActive);
    ASSERT_EQ(pagesOpened.size(), 2u);
    EXPECT_EQ(pagesOpened[1], "https://games.wrenfold.test/demos/wf2/?level=" + board());
    // The second share carries the board after the new exit, so its link differs from the first.
    EXPECT_NE(pagesOpened[1], link);
}

}  // namespace
