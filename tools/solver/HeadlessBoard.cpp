/*
 * Drives the game's world logic without a window. One shared world is started once on dummy
 * drivers, and each HeadlessBoard attaches its owner, input receiver and level screen to it for
 * its lifetime. build loads a level under a fixed random seed. play turns a move into key presses
 * and steps the world until it settles, and snapshot and restore save and reload rule state
 * between moves. The world, input, tween, tick and undo objects are shared singletons, so every
 * call acts on global state.
 */
#include "solver/HeadlessBoard.h"

#include <filesystem>

#include "framework/App.h"
#include "framework/Key.h"
#include "framework/Log.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/Tween.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

namespace {

// One 60 Hz world step of clock time, so that tweens (a cloud's pop) keep pace with the steps.
constexpr int STEP_MS = 17;
// build reseeds the world's random source with this value, so every build of a level draws the
// same numbers.
constexpr int RANDOM_SEED = 7;

// Registers each regular file directly under assets/<folder> of the source tree, with its path as
// both id and location. Subfolders are not entered, and a missing folder is skipped.
void registerFolder(const std::string& folder, platform::AssetKind kind) {
    const std::filesystem::path root = std::filesystem::path(WF_SOURCE_DIR) / "assets" / folder;
    if (!std::filesystem::exists(root)) return;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string id = "assets/" + folder + "/" + entry.path().filename().string();
        platform::Assets::packaged().registerEntry(id, id, kind);
    }
}

// The runtime on the dummy drivers with the board's pictures and sounds, started once.
GameWorld& headlessWorld() {
    // The lambda runs on the first call only. Assets are registered before the harness and App
    // exist, and the harness is static, so it stays alive for the rest of the program.
    static GameWorld& world = []() -> GameWorld& {
        registerFolder("images", platform::AssetKind::IMAGE);
        registerFolder("audio", platform::AssetKind::SOUND);
        registerFolder("fonts", platform::AssetKind::FONT);
        static platform::Headless harness;
        velm::App::getInstance();
        velm::Log::initInstance(harness.root());
        velm::Log::getInstance().skipLogging = true;
        return *GameWorld::getInstance();
    }();
    return world;
}

// dx is checked before dy; a move with both at zero maps to UP.
int directionKey(const Move& move) {
    if (move.dx > 0) return velm::Key::RIGHT;
    if (move.dx < 0) return velm::Key::LEFT;
    return move.dy > 0 ? velm::Key::DOWN : velm::Key::UP;
}

}  // namespace

void HeadlessBoard::Owner::updateEnvironmentForCurrentPlayer() {
    GameWorld::getInstance()->updateForCurrentPlayer();
}

// Attaches to the shared world: installs its screen as the level services, becomes the world's
// owner, and routes input to its receiver with edit mode off.
HeadlessBoard::HeadlessBoard() : world_(headlessWorld()), screen_(std::make_shared<LevelScreen>()) {
    LevelScreenServices::install(screen_);
    world_.setOwner(&owner_);
    GameInput& input = GameInput::getInstance();
    input.owner = &receiver_;
    input.editMode = false;
}

// Clears tweens, then detaches the owner, the input receiver and the screen services.
HeadlessBoard::~HeadlessBoard() {
    platform::Tween::reset();
    world_.setOwner(nullptr);
    GameInput::getInstance().owner = nullptr;
    LevelScreenServices::install(nullptr);
}

// Clears what the previous level left (tweens, sparks, step count, input, pending undo request)
// before init. Then it sets up the board, runs the after-setup pass and the resources, and
// refreshes the current player.
void HeadlessBoard::build(const LevelRecord& level) {
    platform::Tween::reset();
    WorldRandom::seed(RANDOM_SEED);
    screen_->level = level;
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
}

// Out-of-range indices, blocks, and inactive or unselectable pieces all count as not selectable.
bool HeadlessBoard::selectable(int character) const {
    if (character < 0 || character >= static_cast<int>(world_.players.size())) return false;
    const GameEntity& entity = *world_.players[static_cast<std::size_t>(character)];
    return entity.isPlayer && entity.active && entity.selectable;
}

bool HeadlessBoard::hasCharacters() const {
    return selectable(GameEntityPlayer::VUD) || selectable(GameEntityPlayer::VIROVAVE) ||
           selectable(GameEntityPlayer::VUZEVE);
}

bool HeadlessBoard::carriesOrb(int character) const {
    return selectable(character) && world_.players[static_cast<std::size_t>(character)]->pellet;
}

bool HeadlessBoard::play(const Move& move, std::string* error) {
    const auto fail = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (!selectable(move.character)) return fail(formatMove(move) + ": no such character here");
    GameInput& input = GameInput::getInstance();
    // Each space press and release switches the current player. At most three presses are made,
    // stopping as soon as the wanted character is current.
    for (int turn = 0; turn < 3 && world_.currentPlayer != move.character; ++turn) {
        input.keyPressed(GameInput::KEY_SPACE);
        input.keyReleased(GameInput::KEY_SPACE);
    }
    if (world_.currentPlayer != move.character)
        return fail(formatMove(move) + ": the character cannot be switched to");
    // For a power move, C is held across the direction press and one world step, then released.
    if (move.power) input.keyPressed(GameInput::KEY_C);
    const int key = directionKey(move);
    input.keyPressed(key);
    input.keyReleased(key);
    step();
    if (move.power) input.keyReleased(GameInput::KEY_C);
    // Settling takes at most SETTLE_LIMIT further steps.
    if (!settle()) return fail(formatMove(move) + ": the board never settled");
    return true;
}

// Ticks the app and the world, then advances the clock by STEP_MS and updates tweens, so tweens
// see the time of the step just run.
void HeadlessBoard::step() {
    ++steps_;
    velm::App::getInstance().tick();
    world_.tick();
    platform::Clock::advance(STEP_MS);
    platform::Tween::update();
}

bool HeadlessBoard::settled() const {
    // Once the level is complete, only a pending judgement holds it back; remaining animations do
    // not count.
    if (world_.levelIsComplete) return !world_.judgementPending();
    if (world_.numActionsGoingOn > 0 || world_.judgementPending()) return false;
    // Any tick subscriber, moving entity or tweening square means the board is still in motion.
    if (!Tick::getInstance().subscribers().empty()) return false;
    for (const auto& entity : world_.players)
        if (entity->isMoving) return false;
    for (const auto& row : world_.board)
        for (const auto& square : row)
            if (square && platform::Tween::isTweening(square.get())) return false;
    return true;
}

bool HeadlessBoard::settle() {
    // Checks before each step, so an already settled board returns true without stepping; returns
    // false after SETTLE_LIMIT steps.
    for (int guard = 0; guard < SETTLE_LIMIT; ++guard) {
        if (settled()) return true;
        step();
    }
    return false;
}

BoardOutcome HeadlessBoard::outcome() const {
    BoardOutcome result;
    result.tilesLeft = world_.numberOfTiles;
    result.solved = world_.levelIsComplete;
    // Sparks count only on a solved board; otherwise they are 0.
    result.sparks = result.solved ? owner_.sparks : 0;
    return result;
}

BoardSnapshot HeadlessBoard::snapshot() const {
    return BoardSnapshot::capture(world_);
}

void HeadlessBoard::restore(const BoardSnapshot& state) {
    state.restore(world_);
    // Sparks are not part of a snapshot, so they restart from 0 after a restore.
    owner_.sparks = 0;
}
