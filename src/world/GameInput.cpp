/*
 * Collects keyboard and mouse events into a pending direction and a power flag, which the current
 * player reads each tick through getMoveDirection and getSpecialPowerPressed. Keys go to play or
 * editor handling, with open dialogs and showing stories taking or filtering keys first. A drag
 * becomes a one-time direction with the power pressed, and a click goes to the clicked square. The
 * wheel changes the editor tool, or switches players at most once per WHEEL_SWITCH_STEPS ticks.
 */
#include "world/GameInput.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "framework/App.h"
#include "framework/Key.h"
#include "platform/KeyCodes.h"
#include "world/DialogStoryServices.h"
#include "world/EditorServices.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInputReceiver.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/LevelSelectServices.h"
#include "world/Square.h"
#include "world/TrophyServices.h"
#include "world/UndoMgr.h"

using namespace platform::keys;

namespace {
constexpr int DEBUG_KARMA_POINTS = 5;
// A drag is a move only when one axis outweighs the other this many times.
constexpr double DRAG_DOMINANCE = 2;

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

bool debugMode() {
    return velm::App::getInstance().debugMode();
}

bool controlHeld() {
    return velm::Key::getInstance().isPressed(KEY_CONTROL);
}

// An edit of the whole board by the editor's keys: an undo step of its own, and the puzzle
// counts as untested again.
void recordBoardEdit(UndoAction::Closure undo) {
    // The undo closure reverses only the board change; the untested state stays.
    GameWorld::getInstance()->setTested(false);
    UndoMgr& history = UndoMgr::getInstance();
    history.addMilestone();
    history.addAction(UndoAction(std::move(undo)));
}
}  // namespace

GameInput& GameInput::getInstance() {
    static GameInput instance;
    return instance;
}

std::optional<GameInput::Direction> GameInput::directionOfKey(int code) {
    const Direction direction = velm::Velm::orthoDirFromKey(code);
    // Keys that are not directions map to (0, 0) and come back empty.
    if (direction[0] == 0 && direction[1] == 0) return std::nullopt;
    return direction;
}

bool GameInput::receiverIsLevelScreen() const {
    return owner && LevelScreenServices::get().isLevelScreen(owner);
}

void GameInput::keyPressed(int code) {
    // An open dialog takes Enter and Space as its OK, in play and in the editor alike; Escape
    // goes on to the screen, which cancels it.
    if (DialogStoryServices::get().dialogActive()) {
        if (code == KEY_ENTER || code == KEY_SPACE) DialogStoryServices::get().dialogOK();
        if (code != KEY_ESCAPE) return;
    }
    // While a story shows, only these keys get through, so direction keys cannot move anyone under
    // it.
    const bool passesStory = code == KEY_ESCAPE || code == KEY_SPACE || code == KEY_ENTER ||
                             code == KEY_OPEN_BRACKET || code == KEY_CLOSE_BRACKET;
    if (owner && owner->isStoryShowing() && !passesStory) return;
    if (editMode)
        editorKey(code);
    else
        playKey(code);
}

void GameInput::confirmKey() {
    // The level select comes first, then a story on the level screen, and otherwise the current
    // player switches.
    if (owner && LevelSelectServices::get().isLevelSelect(owner)) {
        LevelSelectServices::get().confirmSelectedLevel();
    } else if (receiverIsLevelScreen() && owner->isStoryShowing()) {
        DialogStoryServices::get().storyAdvance();
    } else {
        velm::Velm::log("Switching player");
        GameWorld::getInstance()->switchPlayer();
    }
}

void GameInput::powerKeyPressed() {
    useSpecialPowerPressed = true;
    const GameEntityPlayer* current = GameWorld::getInstance()->getCurrentPlayer();
    // Only Virovave holding an orb tilts. Releasing the key clears the flag and untilts.
    if (current && current->canTilt()) GameWorld::getInstance()->tilt(true);
}

void GameInput::playKey(int code) {
    GameWorld& world = *GameWorld::getInstance();
    // Direction keys are handled first, so they never reach the switch.
    if (const auto direction = directionOfKey(code)) {
        pressDirection(*direction);
        return;
    }
    switch (code) {
        case KEY_SPACE:
        case KEY_ENTER:
        case KEY_X:
            confirmKey();
            break;
        case KEY_Z:
            if (controlHeld()) world.undo();
            break;
        case KEY_U:
        case KEY_BACKSPACE:
            world.undo();
            break;
        case KEY_R:
            if (receiverIsLevelScreen()) LevelScreenServices::get().resetIfConfirmed();
            break;
        case KEY_ESCAPE:
            if (owner) owner->actionEscape();
            break;
        case KEY_F4:
            if (owner) owner->goToNextLevel();
            break;
        case KEY_C:
        case KEY_CONTROL:
        case KEY_SHIFT:
            powerKeyPressed();
            break;
        case KEY_S:
            if (debugMode()) TrophyServices::get().gainKarmaPoints(DEBUG_KARMA_POINTS);
            break;
        case KEY_P:
            if (!debugMode()) break;
            if (GameEntityPlayer* current = world.getCurrentPlayer()) current->acquirePellet();
            break;
        case KEY_W:
            if (debugMode() && receiverIsLevelScreen()) owner->goToNextLevel();
            break;
        case KEY_OPEN_BRACKET:
        case KEY_CLOSE_BRACKET:
            if (!debugMode() || !receiverIsLevelScreen()) break;
            if (owner->isStoryShowing()) {
                LevelScreenServices::get().setStoryShowing(false);
                LevelScreenServices::get().setStoryShowDelay(0);
            }
            // ] goes one level on and [ one level back.
            owner->nextLevel(false, code == KEY_CLOSE_BRACKET ? 1 : -1);
            owner->startLevel(true);
            break;
        default:
            break;
    }
}

void GameInput::editorKey(int code) {
    EditorServices& editor = EditorServices::get();
    GameWorld& world = *GameWorld::getInstance();
    if (const auto direction = directionOfKey(code)) {
        // Control with a direction shifts the whole board, recorded with the opposite shift as its
        // undo.
        if (!controlHeld()) {
            pressDirection(*direction);
            return;
        }
        const int dx = (*direction)[0];
        const int dy = (*direction)[1];
        world.shift(dx, dy);
        recordBoardEdit([dx, dy] { GameWorld::getInstance()->shift(-dx, -dy); });
        return;
    }
    // KEY_1 to KEY_4 place tools 0 to 3.
    if (code >= KEY_1 && code <= KEY_4) {
        // The four floor tiles of the palette.
        if (Square* square = editor.editCursorSquare()) {
            editor.placeEditTool(code - KEY_1, *square);
            square->updateTile();
        }
        return;
    }
    switch (code) {
        case KEY_SPACE:
            velm::Velm::log("space");
            editor.editClearSquare();
            break;
        case KEY_ENTER:
        case KEY_X:
            if (Square* square = editor.editCursorSquare())
                editor.placeEditTool(editor.editSelectedTool(), *square);
            break;
        case KEY_Z:
            velm::Velm::log("Z");
            if (controlHeld()) world.undo();
            break;
        case KEY_U:
        case KEY_BACKSPACE:
            velm::Velm::log("Undo");
            world.undo();
            break;
        case KEY_R:
            LevelScreenServices::get().resetIfConfirmed();
            break;
        case KEY_ESCAPE:
            LevelScreenServices::get().actionEscape();
            break;
        case KEY_9:
        case KEY_0: {
            // The old mode is kept so that undo restores it exactly, whichever way the keys
            // changed it.
            const int before = world.getSpecial();
            world.changeSpecialMode(code == KEY_9 ? -1 : 1);
            recordBoardEdit([before] { GameWorld::getInstance()->setSpecialMode(before); });
            break;
        }
        default:
            break;
    }
}

void GameInput::pressDirection(Direction direction) {
    // A new press replaces any earlier one, pending or not.
    directionPressed = direction;
    directionPressHandled = false;
    directionReleased = false;
}

void GameInput::keyReleased(int code) {
    // Releases count also while a story shows, so that nobody keeps walking under it.
    if (const auto direction = directionOfKey(code)) {
        // Only releasing the pressed direction counts; releasing another direction key is ignored.
        if (directionPressed && *directionPressed == *direction) directionReleased = true;
        return;
    }
    if (code == KEY_C || code == KEY_CONTROL || code == KEY_SHIFT) {
        useSpecialPowerPressed = false;
        GameWorld& world = *GameWorld::getInstance();
        if (world.isTilted()) world.tilt(false);
    }
}

std::optional<GameInput::Direction> GameInput::getMoveDirection() const {
    // A press is reported until it has been both released and handled. A held key repeats each
    // tick, and a tap released before the tick is still reported once, after which
    // setMoveDirectionHandled clears it.
    if (!directionPressed || (directionReleased && directionPressHandled)) return std::nullopt;
    return directionPressed;
}

void GameInput::setMoveDirectionHandled() {
    directionPressHandled = true;
    if (directionReleased) directionPressed.reset();
}

std::optional<GameInput::Direction> GameInput::directionCurrentlyPressed() const {
    if (!directionPressed || directionReleased) return std::nullopt;
    return directionPressed;
}

void GameInput::reset() {
    directionPressed.reset();
    // Both flags set means nothing is pending.
    directionPressHandled = true;
    directionReleased = true;
}

void GameInput::generateDirectionTap(int dx, int dy) {
    directionPressed = Direction{dx, dy};
    directionPressHandled = false;
    // Marked as already released, so it yields exactly one move.
    directionReleased = true;
}

bool GameInput::getSpecialPowerPressed() {
    const bool pressed = useSpecialPowerPressed;
    // A power press from a drag is used up by its first read, while a held key stays pressed.
    if (pressed && draggedSpecialPower) {
        useSpecialPowerPressed = false;
        draggedSpecialPower = false;
    }
    return pressed;
}

int GameInput::whichMouseDown() const {
    if (leftMouseDown) return 1;
    return rightMouseDown ? 2 : 0;
}

void GameInput::mouseDown(const platform::MouseEvent& event) {
    ignoreMouseRelease = false;
    leftMouseDown = true;
    if (editMode) EditorServices::get().editMouseDown(event.stageX, event.stageY, false);
    mouseDownPos = std::array<double, 2>{event.stageX, event.stageY};
    velm::Velm::log("G Down at " + number(event.stageX) + "," + number(event.stageY));
}

void GameInput::mouseMove(const platform::MouseEvent& event) {
    if (editMode && !ignoreMouseBeingDown)
        EditorServices::get().editMouseMove(event.stageX, event.stageY);
}

void GameInput::mouseUp(const platform::MouseEvent& event) {
    if (!leftMouseDown) return;
    // A release marked to be ignored clears the state and does nothing else.
    if (ignoreMouseRelease || ignoreMouseBeingDown) {
        ignoreMouseRelease = ignoreMouseBeingDown = false;
        mouseDownPos.reset();
        leftMouseDown = false;
        return;
    }
    if (!mouseDownPos) return;
    leftMouseDown = false;
    GameWorld& world = *GameWorld::getInstance();
    if (!world.isLevelSelect() && LevelScreenServices::get().isStoryShowing()) return;
    const double dx = event.stageX - (*mouseDownPos)[0];
    const double dy = event.stageY - (*mouseDownPos)[1];
    mouseDownPos.reset();
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    // The +1 avoids dividing by zero. A drag of (60, 20) gives 60/21, about 2.86, so it moves
    // right. A drag of (40, 25) gives 1.54 and 0.61, so it does nothing.
    if (ax > DRAG_DISTANCE || ay > DRAG_DISTANCE) {
        velm::Velm::log("Dragged");
        if (ax / (ay + 1) > DRAG_DOMINANCE || ay / (ax + 1) > DRAG_DOMINANCE) {
            if (ax > ay)
                dragged(dx > 0 ? 1 : -1, 0);
            else
                dragged(0, dy > 0 ? 1 : -1);
        }
    } else {
        velm::Velm::log("Click");
        if (DialogStoryServices::get().dialogActive()) return;
        // A click outside the board finds no square and is dropped, and in the editor a click does
        // nothing here.
        const auto square = world.whichTile(event.stageX, event.stageY);
        if (!square) return;
        if (!editMode) world.squareClicked((*square)[0], (*square)[1]);
    }
    velm::Velm::log("G Up at " + number(event.stageX) + "," + number(event.stageY));
}

void GameInput::dragged(int dx, int dy) {
    velm::Velm::log("Dragged " + std::to_string(dx) + ", " + std::to_string(dy));
    // A drag always counts as a move with the power pressed.
    draggedSpecialPower = true;
    useSpecialPowerPressed = true;
    directionPressed = Direction{dx, dy};
    directionPressHandled = false;
    directionReleased = true;
}

void GameInput::mouseWheel(const platform::MouseEvent& event) {
    velm::Velm::log("Wheel");
    // A delta of 0 counts as -1.
    const int turn = event.delta > 0 ? 1 : -1;
    if (editMode) {
        velm::Velm::log("Wheel " + std::to_string(turn));
        // The editor tool steps opposite to the wheel's sign.
        EditorServices::get().changeEditTool(-turn);
        return;
    }
    const int tick = velm::App::getInstance().tickNumber();
    if (tick - lastUsedWheel < WHEEL_SWITCH_STEPS) return;
    lastUsedWheel = tick;
    GameWorld::getInstance()->switchPlayer();
}
