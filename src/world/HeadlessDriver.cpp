/*
 * Implements HeadlessDriver around the singleton GameWorld. The constructor puts the driver's
 * owner, level screen and input receiver in place with a manual clock, and the destructor takes
 * them out again. build resets tweens, the random seed, input and the undo request, then sets up
 * the level and settles it. play turns a BoardMove into key taps, runs one step and settles.
 * Settling repeats application, board, clock and tween steps until unsettledBy finds nothing.
 * restore writes a captured state back after clearing tweens, ticks and input.
 */
#include "world/HeadlessDriver.h"

#include <algorithm>

#include "app/AssetManifest.h"
#include "framework/App.h"
#include "framework/Log.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/Tween.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

using namespace platform::keys;

namespace {

constexpr int RANDOM_SEED = 7;

// Horizontal wins: a move with both dx and dy set maps to left or right. dx 0 with dy 0 maps to
// up.
int directionKey(const BoardMove& move) {
    if (move.dx > 0) return KEY_RIGHT;
    if (move.dx < 0) return KEY_LEFT;
    return move.dy > 0 ? KEY_DOWN : KEY_UP;
}

// Press and release come back to back, before any step runs.
void tap(int key) {
    GameInput& input = GameInput::getInstance();
    input.keyPressed(key);
    input.keyReleased(key);
}

std::string squareName(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

platform::Headless& HeadlessDriver::boot() {
    // The lambda runs only on the first call; later calls return the same harness.
    static platform::Headless& harness = []() -> platform::Headless& {
        AssetManifest::initialize();
        static platform::Headless started;
        // The application object mutes the log when it is built, so it comes first.
        velm::App::getInstance();
        velm::Log::initInstance(started.root());
        return started;
    }();
    return harness;
}

bool HeadlessDriver::isSettled(const GameWorld& world) {
    return unsettledBy(world).empty();
}

// Checks in a fixed order and reports only the first hold-up found; squares are scanned row by
// row.
std::string HeadlessDriver::unsettledBy(const GameWorld& world) {
    if (world.judgementPending()) return "a judgement waiting";
    if (world.numActionsGoingOn > 0) return "an action going on";
    if (world.finalLightPending()) return "the final level's timer running";
    for (const auto& entity : world.players) {
        const std::string where = " at " + squareName(entity->x, entity->y);
        if (entity->isMoving) return "an entity moving" + where;
        if (entity->isPlayer && static_cast<const GameEntityPlayer&>(*entity).fading)
            return "a character fading" + where;
    }
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const Square* square = world.squareAt(column, row);
            if (!square) continue;
            if (square->isCrumbling) return "a tile crumbling at " + squareName(column, row);
            if (square->type == SquareType::BLACK_CLOUD && square->cloudPopAnim > 0)
                return "a cloud popping at " + squareName(column, row);
        }
    }
    return "";
}

void HeadlessDriver::step(GameWorld& world) {
    velm::App::getInstance().tick();
    world.tick();
    // The clock moves by STEP_MS per step because the constructor puts it in manual mode.
    platform::Clock::advance(Constants::STEP_MS);
    platform::Tween::update();
}

// Checks before each step, so a board already settled returns 0. After the limit there is one more
// check: a board settled on exactly the last step returns SETTLE_LIMIT instead of throwing.
int HeadlessDriver::settle(GameWorld& world) {
    for (int taken = 0; taken < SETTLE_LIMIT; ++taken) {
        if (isSettled(world)) return taken;
        step(world);
    }
    const std::string reason = unsettledBy(world);
    if (reason.empty()) return SETTLE_LIMIT;
    throw NotSettled("the board did not settle within " + std::to_string(SETTLE_LIMIT) +
                     " world steps: " + reason);
}

void HeadlessDriver::Owner::updateEnvironmentForCurrentPlayer() {
    GameWorld::getInstance()->updateForCurrentPlayer();
}

HeadlessDriver::HeadlessDriver()
    : world_((boot(), *GameWorld::getInstance())), screen_(std::make_shared<LevelScreen>()) {
    platform::Clock::setManual(true);
    LevelScreenServices::install(screen_);
    world_.setOwner(&owner_);
    world_.showEffects = false;
    GameInput& input = GameInput::getInstance();
    input.owner = &receiver_;
    input.editMode = false;
}

HeadlessDriver::~HeadlessDriver() {
    platform::Tween::reset();
    world_.showEffects = true;
    world_.setOwner(nullptr);
    GameInput::getInstance().owner = nullptr;
    LevelScreenServices::install(nullptr);
}

void HeadlessDriver::build(const LevelRecord& level) {
    // Reseeding the same value on each build means every build starts from the same random
    // sequence.
    platform::Tween::reset();
    WorldRandom::seed(RANDOM_SEED);
    screen_->level = level;
    // Sparks reach the owner only through updateLevelStatus, so a new build starts from 0.
    owner_.sparks = 0;
    steps_ = 0;
    GameInput& input = GameInput::getInstance();
    input.reset();
    input.useSpecialPowerPressed = input.draggedSpecialPower = false;
    UndoMgr::getInstance().cancelRequest();
    world_.init();
    world_.setupLevelBoard(level);
    world_.afterSetupLevelBoard(level);
    world_.setupLevelResources();
    world_.updateForCurrentPlayer();
    settle();
}

bool HeadlessDriver::selectable(int character) const {
    // Valid indices run from 0 to VUZEVE and must also lie within players.
    if (character < 0 || character > GameEntityPlayer::VUZEVE ||
        character >= static_cast<int>(world_.players.size()))
        return false;
    const GameEntity& entity = *world_.players[static_cast<std::size_t>(character)];
    return entity.isPlayer && entity.active && entity.selectable;
}

bool HeadlessDriver::hasCharacters() const {
    return selectable(GameEntityPlayer::VUD) || selectable(GameEntityPlayer::VIROVAVE) ||
           selectable(GameEntityPlayer::VUZEVE);
}

bool HeadlessDriver::carriesOrb(int character) const {
    return selectable(character) && world_.players[static_cast<std::size_t>(character)]->pellet;
}

bool HeadlessDriver::play(const BoardMove& move, std::string* error) {
    moved_ = false;
    if (world_.levelIsComplete) return fail(error, "the board is solved already");
    const int character = move.character;
    const bool known = character >= 0 && character <= GameEntityPlayer::VUZEVE;
    const std::string name = known ? GameWorld::charName(character) : "that character";
    if (!known || character >= static_cast<int>(world_.players.size()) ||
        !world_.players[static_cast<std::size_t>(character)]->active)
        return fail(error, name + " is not on this board");
    if (!selectable(character)) return fail(error, name + " cannot be chosen on this board now");
    if (move.power && !carriesOrb(character))
        return fail(error, name + " has no orb for a power move");
    // At most three switch taps. If the character is still not current after them, the move fails.
    for (int turn = 0; turn < 3 && world_.currentPlayer != character; ++turn)
        tap(KEY_SPACE);
    if (world_.currentPlayer != character) return fail(error, name + " cannot be switched to");
    GameInput& input = GameInput::getInstance();
    // The power key is held across the direction tap and the first step, and released afterwards.
    if (move.power) input.keyPressed(KEY_C);
    tap(directionKey(move));
    step();
    if (move.power) input.keyReleased(KEY_C);
    // The board was settled before the tap: anything the move started shows here.
    moved_ = !isSettled();
    settle();
    return true;
}

bool HeadlessDriver::isSettled() const {
    return isSettled(world_);
}

void HeadlessDriver::step() {
    ++steps_;
    step(world_);
}

void HeadlessDriver::settle() {
    steps_ += settle(world_);
}

BoardOutcome HeadlessDriver::outcome() const {
    BoardOutcome result;
    result.tilesLeft = world_.numberOfTiles;
    result.solved = world_.levelIsComplete;
    // Sparks are reported only for a solved board.
    result.sparks = result.solved ? owner_.sparks : 0;
    return result;
}

BoardState HeadlessDriver::state() const {
    return BoardState::capture(world_);
}

void HeadlessDriver::restore(const BoardState& state) {
    platform::Tween::reset();
    Tick::getInstance().reset();
    state.restore(world_);
    GameInput::getInstance().reset();
    // Restoring does not go through updateLevelStatus, so sparks are recomputed as MAX_SPARKS
    // minus tiles left, clamped to [0, MAX_SPARKS]. A solved board with one tile left gets
    // MAX_SPARKS − 1, and more tiles than MAX_SPARKS gives 0.
    owner_.sparks =
        state.levelIsComplete()
            ? std::clamp(Constants::MAX_SPARKS - state.numberOfTiles(), 0, Constants::MAX_SPARKS)
            : 0;
}
