/*
 * Covers the characters' side of play: which one is current, switching between them with undo,
 * clicks on squares, forwarding mouse events to the input singleton, tilting the board and
 * wrapping the board around. currentPlayer is an index into players. getCurrentPlayer returns null
 * whenever that index is out of range or points at a non-player entity, so callers check it first.
 * After a switch or its undo the owner is told. updateForCurrentPlayer then sets each entity's
 * focus and shows only the current character's exit stars. tilt sets a direction and a pivot, and
 * tick calls tiltStep until the phase settles at 0 or pi.
 */
#include <cmath>
#include <numbers>

#include "framework/App.h"
#include "framework/Audio.h"
#include "framework/Velm.h"
#include "platform/Tween.h"
#include "world/DisplayObjectUtil.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/GameWorldOwner.h"
#include "world/LevelScreenServices.h"
#include "world/LevelSelectServices.h"
#include "world/Square.h"
#include "world/TooltipEvents.h"
#include "world/TrophyServices.h"
#include "world/UndoMgr.h"

namespace {
constexpr double FOCUS_ALPHA = 1.0;
// Of two characters on one square the current one, drawn in front by its alpha, is on top.
constexpr double UNFOCUS_ALPHA = 0.99;
constexpr double SPECIAL_NOTICE_SECONDS = 6;
// A full tilt in or out takes this many steps.
constexpr int TILT_STEPS = 20;
constexpr double TILT_PIVOT_ABOVE_FOOT = 45;
}  // namespace

GameEntityPlayer* GameWorld::getCurrentPlayer() const {
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(players.size())) return nullptr;
    GameEntity* entity = players[static_cast<std::size_t>(currentPlayer)].get();
    // The static cast relies on isPlayer being set only on GameEntityPlayer objects.
    return entity->isPlayer ? static_cast<GameEntityPlayer*>(entity) : nullptr;
}

void GameWorld::switchPlayer(bool silent) {
    const int count = static_cast<int>(players.size());
    if (!getCurrentPlayer()) return;
    int next = -1;
    // Candidates are tried in order after the current one and wrap around; the current one is
    // never tried. With three entities and current 2, the order is 0, then 1.
    for (int offset = 1; offset < count; ++offset) {
        const int index = (currentPlayer + offset) % count;
        const GameEntity& entity = *players[static_cast<std::size_t>(index)];
        if (entity.isPlayer && entity.active && entity.selectable) {
            next = index;
            break;
        }
    }
    // With no other active, selectable character nothing changes: no sound, no counter and no undo
    // entry.
    if (next < 0) return;

    const int previous = currentPlayer;
    // The previous character drops to UNFOCUS_ALPHA, so the new current one is drawn in front when
    // both share a square.
    players[static_cast<std::size_t>(previous)]->spriteGroup->setAlpha(UNFOCUS_ALPHA);
    currentPlayer = next;
    GameEntity& chosen = *players[static_cast<std::size_t>(next)];
    chosen.spriteGroup->setAlpha(FOCUS_ALPHA);
    chosen.updateSpritePosition();
    if (owner) owner->updateEnvironmentForCurrentPlayer();
    resetTileBreakStreak();
    ++numSwitched;
    // Once the count passes the threshold, the trophy event fires again on every later switch.
    if (numSwitched > SWITCH_PLAYERS_OFTEN)
        TrophyServices::get().fireTrophyEvent("SWITCH_PLAYERS_OFTEN");
    if (!silent) velm::Audio::getInstance().playSound("click.mp3");
    GameInput::getInstance().reset();
    TooltipEvents::get().eventSwitch(next);

    // The undo entry holds only a weak pointer, so it does not keep the world alive; if the world
    // is gone, undoing does nothing.
    const std::weak_ptr<GameWorld> weak = std::static_pointer_cast<GameWorld>(shared_from_this());
    UndoMgr::getInstance().addAction(UndoAction(
        [weak, previous] {
            const auto world = weak.lock();
            if (!world) return;
            // Only the index and the counter are restored, and the owner is told again. Alphas,
            // the sound and the trophy event are not reversed here.
            --world->numSwitched;
            world->currentPlayer = previous;
            if (world->owner) world->owner->updateEnvironmentForCurrentPlayer();
        },
        true));
}

void GameWorld::updateForCurrentPlayer() {
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i]->setFocus(static_cast<int>(i) == currentPlayer);
    const bool editor = LevelScreenServices::get().editMode();
    // Only colours 0 to 2 are walked. Exit colour c is shown only when c equals currentPlayer, so
    // character index and exit colour must match. In the editor all exits stay hidden.
    for (int color = 0; color < 3; ++color)
        for (const auto& effect : playerExitParticleSystems[static_cast<std::size_t>(color)])
            showExitEffect(*effect, !editor && color == currentPlayer);
}

void GameWorld::setSpecialMode(int mode) {
    specialMode = mode;
    updateLevelIndicator();
}

void GameWorld::setTested(bool flag) {
    tested = flag;
    updateLevelIndicator();
}

void GameWorld::changeSpecialMode(int delta) {
    if (delta == 0) return;
    int mode = specialMode;
    // Every mode is visited within as many turns as there are modes.
    for (int turn = 0; turn <= Constants::SPECMODE_MAX; ++turn) {
        mode += delta;
        // The bounds wrap: delta -1 from mode 0 gives SPECMODE_MAX, and +1 from SPECMODE_MAX gives
        // SPECMODE_NORMAL.
        if (mode < 0) mode = Constants::SPECMODE_MAX;
        if (mode > Constants::SPECMODE_MAX) mode = Constants::SPECMODE_NORMAL;
        if (Constants::specialModes[static_cast<std::size_t>(mode)].front() != '@') break;
    }
    setSpecialMode(mode);
    setWarning(
        mode == Constants::SPECMODE_NORMAL
            ? std::string("Regular game rules")
            : "Special: " + std::string(Constants::specialModes[static_cast<std::size_t>(mode)]),
        false, false);
    const std::weak_ptr<GameWorld> weak = std::static_pointer_cast<GameWorld>(shared_from_this());
    // After 6 seconds the notice is cleared, unless the world has been destroyed by then.
    platform::Tween::delayedCall(this, SPECIAL_NOTICE_SECONDS, [weak] {
        if (const auto world = weak.lock()) world->setWarning("");
    });
}

void GameWorld::squareClicked(int column, int row) {
    velm::Velm::log("Square: " + std::to_string(column) + ", " + std::to_string(row));
    GameEntityPlayer* current = getCurrentPlayer();
    if (!current) return;
    const int dx = column - current->x;
    const int dy = row - current->y;
    // A neighbour needs exactly one of dx, dy to be non-zero, with both within 1. From (2, 2), a
    // click on (3, 2) qualifies, while a click on the diagonal (3, 3) does not.
    const bool neighbour = (dx == 0) != (dy == 0) && std::abs(dx) <= 1 && std::abs(dy) <= 1;
    if (neighbour) {
        // A neighbour click is fed to input as a direction tap, so it moves the character the same
        // way a key press does.
        GameInput::getInstance().generateDirectionTap(dx, dy);
        if (isLevelSelect()) LevelSelectServices::get().setStartLevelOnArrive();
        return;
    }
    // Clicks on the character's own square or on farther squares only mean something on the
    // level-select board.
    if (!isLevelSelect()) return;
    if (dx == 0 && dy == 0) {
        if (owner) owner->confirmSelectedLevel();
        return;
    }
    Square* target = squareAt(column, row);
    if (!target || !target->isLevelSelection()) return;
    LevelSelectServices::get().setStartLevelOnArrive();
    // The square is told of the arrival before the character's position changes. The character
    // then jumps there without a move animation.
    target->entityArrived(*current);
    current->dy = 0;
    // The facing is left or right only; a target in the same column gives -1.
    current->dx = column > current->x ? 1 : -1;
    current->x = column;
    current->y = row;
    current->updateSpritePosition();
    current->setDirectionSprite();
}

// Only the first matching entity is cleaned up and erased. The method returns right away, so the
// iterator is never used after erase. An unknown entity is ignored.
void GameWorld::removeBlock(const GameEntity* entity) {
    for (auto it = players.begin(); it != players.end(); ++it) {
        if (it->get() != entity) continue;
        (*it)->cleanup();
        players.erase(it);
        return;
    }
}

namespace {
bool boardScreenShowing() {
    const std::string& mode = velm::App::getInstance().mode();
    // Board input is taken only in the "game" and "select" app modes.
    return mode == "game" || mode == "select";
}
}  // namespace

void GameWorld::mouseDown(const platform::MouseEvent& event) {
    // Button presses and releases also need modeAcceptsInput; moves and wheel turns need only the
    // board screen.
    if (boardScreenShowing() && velm::App::getInstance().modeAcceptsInput())
        GameInput::getInstance().mouseDown(event);
}

void GameWorld::mouseUp(const platform::MouseEvent& event) {
    if (boardScreenShowing() && velm::App::getInstance().modeAcceptsInput())
        GameInput::getInstance().mouseUp(event);
}

void GameWorld::mouseMove(const platform::MouseEvent& event) {
    if (boardScreenShowing()) GameInput::getInstance().mouseMove(event);
}

void GameWorld::mouseWheel(const platform::MouseEvent& event) {
    if (boardScreenShowing()) GameInput::getInstance().mouseWheel(event);
}

void GameWorld::tilt(bool on) {
    const int previous = rotateDir;
    // rotateDir 1 turns the board in and -1 turns it back; tiltStep drives the phase that way.
    rotateDir = on ? 1 : -1;
    if (on) {
        // The pivot is set only when turning in. It sits 45 pixels above the current character's
        // foot, or keeps its old value if there is no current character.
        if (const GameEntityPlayer* current = getCurrentPlayer())
            rotatePivotPoint = Point2{current->baseX(), current->baseY() - TILT_PIVOT_ABOVE_FOOT};
        // The sound plays only when the direction actually changes and the phase has not already
        // reached its end.
        if (previous == 1 || rotatePhase >= std::numbers::pi) return;
        velm::Audio::getInstance().playSound("WF-level-turn.mp3");
    } else {
        if (previous == -1 || rotatePhase <= 0) return;
        velm::Audio::getInstance().playSound("WF-level-turn-back.mp3");
    }
}

void GameWorld::tiltStep() {
    // Each step moves the phase by pi / 20, so a full turn takes 20 ticks. At either end the phase
    // is clamped and rotateDir is set to 0, which stops tick from calling again.
    rotatePhase += rotateDir * std::numbers::pi / TILT_STEPS;
    if (rotatePhase < 0) {
        rotatePhase = 0;
        rotateDir = 0;
    } else if (rotatePhase >= std::numbers::pi) {
        rotatePhase = std::numbers::pi;
        rotateDir = 0;
    }
    // The angle is eased by a cosine from 0 to pi / 4. At phase pi / 2 it is pi / 8.
    const double angle = (0.5 - 0.5 * std::cos(rotatePhase)) * std::numbers::pi / 4;
    // Until a pivot has been set, the phase advances but nothing is turned.
    if (!rotatePivotPoint) return;
    const auto [px, py] = *rotatePivotPoint;
    for (const auto* layer : {&boardDrawablesGroup, &exitEffectGroup, &topEffectGroup,
                              &entityDrawablesGroup, &particlesGroup})
        if (*layer) DisplayObjectUtil::setTransformWithOrigin(**layer, px, py, px, py, angle);
    // Only players[1] is given the opposite angle.
    if (players.size() > 1) players[1]->setAngle(-angle);
}

bool GameWorld::isTilted() const {
    // The board counts as tilted while the phase is above 0 and the board is not turning back.
    return rotatePhase > 0 && rotateDir >= 0;
}

// The board wraps by (dx, dy). With dx 1, column 0 receives the old last column.
void GameWorld::shift(int dx, int dy) {
    // Partially built boards are left unchanged.
    if (board.size() != static_cast<std::size_t>(Constants::BOARDH)) return;
    // Reads come from this copy, so cells already overwritten in this pass are never read again.
    const Board old = board;
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const int fromRow =
                ((row - dy) % Constants::BOARDH + Constants::BOARDH) % Constants::BOARDH;
            const int fromColumn =
                ((column - dx) % Constants::BOARDW + Constants::BOARDW) % Constants::BOARDW;
            std::shared_ptr<Square> square =
                old[static_cast<std::size_t>(fromRow)][static_cast<std::size_t>(fromColumn)];
            board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = square;
            if (!square) continue;
            square->x = column;
            square->y = row;
            // Each square is given its new x and y, then round-tripped through its own serial
            // form.
            square->deserialize(square->serialize());
        }
    }
    // Inactive entities keep their cells.
    for (const auto& entity : players) {
        if (!entity->active) continue;
        // The second modulo keeps the result non-negative: with x 0 and dx -1, (-1 % 7 + 7) % 7 is
        // 6 on a 7-wide board.
        entity->x = ((entity->x + dx) % Constants::BOARDW + Constants::BOARDW) % Constants::BOARDW;
        entity->y = ((entity->y + dy) % Constants::BOARDH + Constants::BOARDH) % Constants::BOARDH;
        entity->updateSpritePosition();
    }
}
