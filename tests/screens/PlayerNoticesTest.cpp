// Notices for the player (a store set aside, progress that is not saved) as the title menu and
// the level screen show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelScreenFixture.h"
#include "framework/Notices.h"
#include "screens/MenuOption.h"
#include "screens/ModeMenu.h"
#include "support/FileSizeLimit.h"
#include "support/Pixels.h"
#include "support/PostedNotices.h"
#include "widgets/DialogManager.h"

namespace {

class PlayerNotices : public LevelScreenFixture {
  protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        takePostedNotices();
    }
    void TearDown() override {
        DialogManager::getInstance()->dismissDialog();
        takePostedNotices();
        LevelScreenFixture::TearDown();
    }
    static DialogManager& dialog() { return *DialogManager::getInstance(); }
    static int brightness(uint32_t argb) { return red(argb) + green(argb) + blue(argb); }
    // The brightest pixel of each main-menu entry's first line, as drawn now.
    std::vector<std::pair<int, int>> brightestOfEachEntry() const {
        std::vector<std::pair<int, int>> points;
        for (const auto& entry : ModeMenu::getInstance()->menuOpts) {
            std::pair<int, int> best{0, 0};
            for (int y = static_cast<int>(entry->y()); y < static_cast<int>(entry->y()) + 30; ++y)
                for (int x = 390; x < 560; ++x)
                    if (brightness(harness.pixel(x, y)) >
                        brightness(harness.pixel(best.first, best.second)))
                        best = {x, y};
            points.push_back(best);
        }
        return points;
    }
};

const std::string LONG_NOTICE =
    "Your progress file could not be read, so the game started afresh. A copy of the file is "
    "kept at:";

TEST_F(PlayerNotices, ANoticeOverTheTitleMenuDimsEveryEntryOfIt) {
    run(90);
    ASSERT_FALSE(dialog().dialogActive);
    const std::vector<std::pair<int, int>> entries = brightestOfEachEntry();
    ASSERT_EQ(entries.size(), 7u);
    std::vector<int> lit;
    for (const auto& [x, y] : entries) {
        lit.push_back(brightness(harness.pixel(x, y)));
        ASSERT_GT(lit.back(), 3 * 200) << x << "," << y;
    }

    // Posted away from the menu, shown as the menu comes back: at once, in front of all.
    app->setMode("logo");
    velm::Notices::getInstance().post({LONG_NOTICE, "/home/player/store.json.damaged-1"});
    app->setMode("menu");
    EXPECT_TRUE(dialog().dialogActive);
    run(2);
    EXPECT_EQ(dialog().tf->text(), LONG_NOTICE + "\n/home/player/store.json.damaged-1");
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [x, y] = entries[i];
        EXPECT_LT(brightness(harness.pixel(x, y)), lit[i] / 2)
            << ModeMenu::getInstance()->menuOpts[i]->text();
    }

    // Answered, it is gone for good and the menu takes keys again.
    tap(KEY_ENTER);
    EXPECT_FALSE(dialog().dialogActive);
    app->setMode("logo");
    app->setMode("menu");
    run(2);
    EXPECT_FALSE(dialog().dialogActive);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(brightness(harness.pixel(entries[i].first, entries[i].second)), lit[i]);
}

TEST_F(PlayerNotices, NoticesComeOneAtATimeAndOneClosedUnansweredComesBack) {
    velm::Notices::getInstance().post({"First.", "/a/path"});
    velm::Notices::getInstance().post({"Second."});
    run(2);
    ASSERT_TRUE(dialog().dialogActive);
    EXPECT_EQ(dialog().tf->text(), "First.\n/a/path");
    // Another dialog takes its place: the notice waits for it and shows again.
    ModeMenu::getInstance()->executeCommand("reset");
    EXPECT_EQ(dialog().tf->text(), "Your progress will be lost. Continue?");
    tap(KEY_ESCAPE);
    run(2);
    EXPECT_EQ(dialog().tf->text(), "First.\n/a/path");
    tap(KEY_SPACE);
    run(2);
    EXPECT_EQ(dialog().tf->text(), "Second.");
    tap(KEY_ESCAPE);
    run(2);
    EXPECT_FALSE(dialog().dialogActive);
    EXPECT_TRUE(velm::Notices::getInstance().empty());
}

// A path in a notice, alone on its line or inside a reason, breaks only after a folder separator,
// never at the space of a folder name such as the maker's "Vantrel Games".
TEST_F(PlayerNotices, APathInANoticeBreaksOnlyAfterItsFolderSeparators) {
    const std::string folder =
        "/home/a-player-with-a-rather-long-name/.local/share/Vantrel Games/wrenfold/";
    const std::string store = folder + "WrenfoldSundercoveSettings.json";
    const struct {
        std::vector<std::string> lines;
        std::string path;
    } cases[] = {
        {{LONG_NOTICE, store + ".damaged-1"}, store + ".damaged-1"},
        {{"Progress made in this copy will not be saved.",
          "The settings file cannot be used: the folder of " + store + " cannot be written"},
         store},
        {{"Progress made in this copy will not be saved.",
          "The settings file could not be locked against a second copy:",
          store + ".lock: Permission denied"},
         store + ".lock:"},
    };
    for (const auto& c : cases) {
        velm::Notices::getInstance().post(c.lines);
        run(2);
        ASSERT_TRUE(dialog().dialogActive);
        // The lines as laid out, no-break spaces read as spaces.
        std::vector<std::string> lines;
        for (const auto& line : dialog().tf->layout().lines) {
            std::string text = line.text;
            for (size_t at = text.find("\u00a0"); at != std::string::npos; at = text.find("\u00a0"))
                text.replace(at, 2, " ");
            lines.push_back(text);
        }
        size_t first = 0;
        while (first < lines.size() && lines[first].find(folder.substr(0, 12)) == std::string::npos)
            ++first;
        ASSERT_LT(first, lines.size()) << c.path;
        std::string laidOut = lines[first].substr(lines[first].find(folder.substr(0, 12)));
        size_t last = first;
        while (laidOut.size() < c.path.size() && last + 1 < lines.size()) {
            EXPECT_EQ(laidOut.back(), '/') << laidOut;
            laidOut += lines[++last];
        }
        EXPECT_EQ(laidOut.substr(0, c.path.size()), c.path);
        EXPECT_GT(last, first) << "the path fits one line and shows nothing";
        tap(KEY_ENTER);
        EXPECT_FALSE(dialog().dialogActive);
    }
}

TEST_F(PlayerNotices, SavesThatFailInPlayAreToldOnceOverTheNextPuzzle) {
    setStories(false);
    startLevel(0);
    settle();
    const std::filesystem::path store = folder() / "WrenfoldSundercoveSettings.json";
    const nlohmann::json good = storedSettings();
    ASSERT_EQ(good.value("levelStatus", nlohmann::json::array()), nlohmann::json::array());
    {
        // Every save from here on is larger than the store: none fits, as on a full disk.
        const FileSizeLimit full(std::filesystem::file_size(store));
        ASSERT_TRUE(full.active());
        playSolution(0);
        ASSERT_TRUE(world().levelIsComplete);
        EXPECT_EQ(app->getLevelStatus(0), 3);
        // Not over the solved board nor its countdown.
        step(world().levelCompleteDelay - 1);
        EXPECT_FALSE(dialog().dialogActive);
        step(2);
        ASSERT_EQ(game().currentLevel, 1);
        ASSERT_TRUE(dialog().dialogActive);
        EXPECT_EQ(dialog().tf->text(),
                  "Your progress is not being saved: the settings file could not be written. The "
                  "game tries again at every change.\n" +
                      store.string() + "\nFile too large");
        EXPECT_EQ(storedSettings(), good);
        // The board waits for the answer.
        const std::string board = world().serialize();
        for (const int key : {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT})
            tap(key);
        settle();
        EXPECT_EQ(world().serialize(), board);
        tap(KEY_ENTER);
        EXPECT_FALSE(dialog().dialogActive);
        // Then it moves, and the saves that go on failing are not told again.
        playMove(solution(1).front());
        EXPECT_NE(world().serialize(), board);
        velm::Settings::getInstance().set("fastWalk", true);
        step(5);
        EXPECT_FALSE(dialog().dialogActive);
    }
    // With room again, the next save keeps all that was earned.
    velm::Settings::getInstance().set("fastWalk", false);
    EXPECT_EQ(storedSettings()["levelStatus"], nlohmann::json::array({3}));
}

}  // namespace
