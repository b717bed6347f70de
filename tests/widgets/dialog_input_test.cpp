/*
 * Checks that while a dialog is open, key presses through the GameInput singleton answer it or are
 * swallowed, in play and in editor mode, and never reach the screen or movement. The fixture
 * installs DialogInputServices, gives the dialog a layer on stage and makes a counting Screen the
 * input's owner. TearDown puts back every shared setting, since GameInput and DialogManager are
 * singletons that outlive the test.
 */
#include <memory>
#include <vector>

#include "WidgetTest.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/Sprite.h"
#include "widgets/DialogInputServices.h"
#include "widgets/DialogManager.h"
#include "world/GameInput.h"
#include "world/GameInputReceiver.h"

namespace widgets_test {
using namespace platform::keys;

namespace {

// A screen that cancels an open dialog on Escape, as the level screen does, and otherwise
// counts what reaches it.
class Screen : public GameInputReceiver {
  public:
    // Each of these counts into others, which must stay 0 while a dialog is open.
    void goToNextLevel() override { ++others; }
    void startLevel(bool) override { ++others; }
    void nextLevel(bool, int) override { ++others; }
    // While a dialog is active, Escape cancels it instead of counting as the screen's own escape.
    void actionEscape() override {
        if (DialogManager::getInstance()->dialogActive)
            DialogManager::getInstance()->onCancel();
        else
            ++escapes;
    }
    bool isStoryShowing() override { return false; }

    int others = 0;
    int escapes = 0;
};

class DialogInputTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        DialogStoryServices::install(std::make_shared<DialogInputServices>());
        layer = std::make_shared<platform::Sprite>();
        harness().root().addChild(layer);
        input.owner = &screen;
        input.reset();
    }
    // Closes the dialog and clears the services, the owner and edit mode, so the next test starts
    // from none of this test's state.
    void TearDown() override {
        DialogManager::getInstance()->dismissDialog();
        DialogStoryServices::install(nullptr);
        input.owner = nullptr;
        input.editMode = false;
        WidgetTest::TearDown();
    }
    void open() {
        DialogManager::getInstance()->initDialog(
            *layer, "Restart the puzzle?", [this](bool ok) { answers.push_back(ok); }, true);
    }

    GameInput& input = GameInput::getInstance();
    Screen screen;
    std::shared_ptr<platform::Sprite> layer;
    std::vector<bool> answers;
};

TEST_F(DialogInputTest, AnOpenDialogTakesTheKeysAndHoldsBackTheRest) {
    struct Case {
        const char* name;
        bool editor;
        int key;
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"Enter", false, KEY_ENTER, {true}},
        {"Space", false, KEY_SPACE, {true}},
        {"Escape", false, KEY_ESCAPE, {false}},
        {"Space in the editor", true, KEY_SPACE, {true}},
        {"Enter in the editor", true, KEY_ENTER, {true}},
        {"an arrow", false, 39, {}},
        {"F4", false, KEY_F4, {}},
        {"R in the editor", true, KEY_R, {}},
    };
    // Each case opens a fresh dialog and presses one key. Enter and Space answer true and Escape
    // false, in both modes, and every other key leaves the dialog open with no answer.
    for (const Case& c : cases) {
        answers.clear();
        input.editMode = c.editor;
        open();
        input.keyPressed(c.key);
        EXPECT_EQ(answers, c.answers) << c.name;
        // The dialog stays open exactly when the key gave no answer.
        EXPECT_EQ(DialogManager::getInstance()->dialogActive, c.answers.empty()) << c.name;
        // A swallowed arrow must not leave a move direction behind.
        EXPECT_EQ(input.getMoveDirection(), std::nullopt) << c.name;
        EXPECT_EQ(screen.others, 0) << c.name;
        EXPECT_EQ(screen.escapes, 0) << c.name;
        // Closing here means the next case's open() starts a new dialog.
        DialogManager::getInstance()->dismissDialog();
    }
    // With the dialog closed, Escape is the screen's again.
    input.editMode = false;
    // After the loop the dialog is closed, so Escape reaches Screen::actionEscape and counts.
    input.keyPressed(KEY_ESCAPE);
    EXPECT_EQ(screen.escapes, 1);
}

}  // namespace
}  // namespace widgets_test
