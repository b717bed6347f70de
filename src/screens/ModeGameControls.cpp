/*
 * Sets up and refreshes the in-game controls for the current level. prepareControls rebuilds the
 * character switch, updates the level plate, title and star meter, then shows or hides each button
 * for one of three cases: a built-in level, a custom level, or the editor with its test play. The
 * switch button is rebuilt on every call from the world's active players. setCharacterAvailability
 * maps per-character flags onto the switch's icons using that same character list. updateStars
 * turns the world's tile count into sparks for the star meter.
 */
#include <algorithm>
#include <vector>

#include "app/WrenfoldApp.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "levels/StoryManager.h"
#include "platform/Filters.h"
#include "screens/LevelEditorHooks.h"
#include "screens/ModeGame.h"
#include "widgets/ButtonInGame.h"
#include "widgets/ButtonText.h"
#include "widgets/StarsMeter.h"
#include "widgets/SwitchButton.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"

namespace {

// Side of one cell in the play-button sheet; outside the editor the test button is also shifted
// right by this much.
constexpr int PLAY_CELL = 125;
constexpr int SWITCH_OFFSET_X = 10;
constexpr int SWITCH_OFFSET_Y = 190;
constexpr double TITLE_X = 950;
constexpr double TITLE_Y = 40;
constexpr double TITLE_SCALE = 0.5;
constexpr double HELP_X = 15;
constexpr double HELP_Y = 290;
// Below the star meter.
constexpr double HELP_Y_CUSTOM_LEVEL = 480;

}  // namespace

// A custom level has a negative index and is being played, not edited or test-played from the
// editor.
bool ModeGame::playingCustomLevel() const {
    return currentLevel < 0 && !editMode && !areWeTesting;
}

// The plate shows "C" in the editor or for any negative index, else the one-based number: index 4
// shows 5.
std::string ModeGame::levelLabel() const {
    if (editMode || currentLevel < 0) return "C";
    return std::to_string(currentLevel + 1);
}

void ModeGame::prepareControls() {
    const bool builtIn = !editMode && !areWeTesting && currentLevel >= 0;
    const bool custom = playingCustomLevel();
    prepareSwitchButton();
    bgLevelNumber->setText(levelLabel());
    // The box height follows the new text's height plus 10, so it must come after setText.
    bgLevelNumber->setBoxHeight(bgLevelNumber->textHeight() + 10);
    prepareTitle();
    prepareStarsMeter();

    skipButton->setTooltipText(velm::Text::T(editMode ? "Test puzzle" : "Skip puzzle"));
    bgLevel->setVisible(!editMode && !areWeTesting);
    skipButton->setVisible(builtIn);
    testButton->setVisible(editMode || areWeTesting);
    testButton->setTooltipText(velm::Text::T(editMode ? "Test puzzle" : "Return to editor"));
    // Mirrored, the picture stays in place: it points back to the editor.
    testButton->sprite->setScaleX(editMode ? 1 : -1);
    // In the editor the test button sits at x 0; in test play it moves one cell right, to
    // PLAY_CELL.
    testButton->normalPos[0] = editMode ? 0 : PLAY_CELL;
    testButton->update();

    LevelEditorHooks::get().showEditGui(editMode);
    // Entering the editor hides the story overlay, but only if it is attached to this screen.
    if (editMode && storyOverlayShown()) StoryManager::getInstance()->setVisible(false);
    menuButton->setVisible(!areWeTesting);
    buttExport->setVisible(editMode);
    buttHelp->setVisible(editMode || custom);
    // On a custom level the character switch stands where the link stands in the editor.
    buttHelp->setPos(HELP_X, custom ? HELP_Y_CUSTOM_LEVEL : HELP_Y);
}

// Takes at most the first three players and keeps only the active ones. characters holds their
// world indices and available holds their selectable flags, in the same order: players 0 and 2
// active gives characters {0,2}. The old button is finalized and taken out of guiGroup before the
// new one is added.
void ModeGame::prepareSwitchButton() {
    const GameWorld& world = *GameWorld::getInstance();
    std::vector<int> characters;
    std::vector<bool> available;
    for (int i = 0; i < 3 && i < static_cast<int>(world.players.size()); ++i) {
        const GameEntity& character = *world.players[static_cast<size_t>(i)];
        if (!character.active) continue;
        characters.push_back(i);
        available.push_back(character.selectable);
    }
    if (switchButton) {
        switchButton->finalize();
        guiGroup->removeChild(switchButton.get());
    }
    switchButton = std::make_shared<SwitchButton>(characters);
    switchButton->setCharacterAvailability(available);
    switchButton->setX(world.BOARDOFFSETX + SWITCH_OFFSET_X);
    switchButton->setY(world.BOARDOFFSETY + SWITCH_OFFSET_Y);
    // Pressing always asks the world to switch players; the handler does not look at which icon
    // was hit.
    switchButton->onpress = [] { GameWorld::getInstance()->switchPlayer(true); };
    switchButton->setVisible(!editMode);
    guiGroup->addChild(switchButton);
}

// available is indexed by world character index and is reordered to the switch's icons: characters
// {0,2} with {true,false,true} gives {true,true}. Does nothing before the switch exists.
void ModeGame::setCharacterAvailability(const std::array<bool, 3>& available) {
    if (!switchButton) return;
    std::vector<bool> byIcon;
    for (const int character : switchButton->characters)
        byIcon.push_back(available[static_cast<size_t>(character)]);
    switchButton->setCharacterAvailability(byIcon);
}

// The meter is created once and reused. Reset and status are applied with sound off so setting up
// makes no sound; sound comes back on only outside the editor.
void ModeGame::prepareStarsMeter() {
    if (!starsMeter) starsMeter = std::make_shared<StarsMeter>();
    starsMeter->setPlaySound(false);
    starsMeter->reset();
    starsMeter->setStatus(WrenfoldApp::getInstance()->getLevelStatus(currentLevel));
    starsMeter->setTentativeStatus(0);
    starsMeter->setPlaySound(!editMode);
    starsMeter->setVisible(!editMode);
    guiGroup->addChild(starsMeter);
}

// The title is built the first time a custom level is played and kept afterwards; later calls only
// toggle its visibility.
void ModeGame::prepareTitle() {
    const bool custom = playingCustomLevel();
    if (custom && !gameTitle) {
        gameTitle = std::make_shared<platform::Bitmap>(velm::Velm::getImage("title.png"),
                                                       platform::PixelSnapping::AUTO, true);
        gameTitle->setX(TITLE_X);
        gameTitle->setY(TITLE_Y);
        gameTitle->setScaleX(TITLE_SCALE);
        gameTitle->setScaleY(TITLE_SCALE);
        gameTitle->setFilters({platform::GlowFilter{0x000000, 1, 2, 2, 2, 2}});
        addChild(gameTitle);
    }
    if (gameTitle) gameTitle->setVisible(custom);
}

// Sparks are MAX_SPARKS minus the tiles left, floored at 0 and capped at MAX_SPARKS. If MAX_SPARKS
// were 3, one tile gives 2, and 3 or more tiles give 0. Outside the countdown only the tentative
// display follows the count. During the countdown status is only ever raised.
void ModeGame::updateStars(bool countdown) {
    if (!starsMeter) return;
    const int tiles = GameWorld::getInstance()->numberOfTiles;
    const int sparks = tiles < Constants::MAX_SPARKS
                           ? std::min(Constants::MAX_SPARKS, Constants::MAX_SPARKS - tiles)
                           : 0;
    if (!countdown && starsMeter->tentativeStatus != sparks) starsMeter->setTentativeStatus(sparks);
    if (countdown && starsMeter->status < sparks) starsMeter->setStatus(sparks);
}
