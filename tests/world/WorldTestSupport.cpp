/*
 * Supplies the fixture that every world test shares: a headless stage booted once, one recording
 * object installed in every service role, and a board rebuilt from a level record the way the
 * level screen builds it. SetUp pins the clock to manual pacing, seeds the world's randomness with
 * 7, resets tweens and input, and points the services at the fixture's own owner and receiver.
 * TearDown removes those links and silences logging again. Between the two, a test builds a board,
 * drives it with steps, walk or settle, and reads squares, characters, blocks and log lines back
 * through the accessors.
 */
#include "WorldTestSupport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/Log.h"
#include "platform/Clock.h"
#include "platform/Tween.h"
#include "world/HeadlessDriver.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

namespace world_test {

platform::Headless& headless() {
    return HeadlessDriver::boot();
}

// The board singleton is fetched only after the stage has been booted.
GameWorld& readyWorld() {
    headless();
    return *GameWorld::getInstance();
}

// The same object fills all seven roles, so a single recording sees every upward call the board
// makes.
void RecordingServices::install(const std::shared_ptr<RecordingServices>& services) {
    LevelScreenServices::install(services);
    LevelSelectServices::install(services);
    EditorServices::install(services);
    TrophyServices::install(services);
    TooltipEvents::install(services);
    DialogStoryServices::install(services);
    LookServices::install(services);
}

// Each role is handed nullptr, which drops the fixture's object from all seven roles.
void RecordingServices::uninstall() {
    LevelScreenServices::install(nullptr);
    LevelSelectServices::install(nullptr);
    EditorServices::install(nullptr);
    TrophyServices::install(nullptr);
    TooltipEvents::install(nullptr);
    DialogStoryServices::install(nullptr);
    LookServices::install(nullptr);
}

// Counts exact matches of the id in the order trophies were fired; a trophy that never fired gives
// 0.
int RecordingServices::count(const std::string& trophy) const {
    return static_cast<int>(std::count(trophies.begin(), trophies.end(), trophy));
}

// Counts the call and still forwards it to the board singleton, so the environment really
// refreshes.
void RecordingOwner::updateEnvironmentForCurrentPlayer() {
    ++environmentUpdates;
    GameWorld::getInstance()->updateForCurrentPlayer();
}

std::vector<std::string> emptyRows() {
    // Seven strings of ten '.' characters; tests overwrite single characters, e.g. rows[3][4].
    return std::vector<std::string>(7, "..........");
}

void WorldTest::SetUp() {
    headless();
    // World steps keep the clock's pace by hand.
    platform::Clock::setManual(true);
    // Logging stays on during a test so logMark and logSince can see what the board writes;
    // TearDown turns it off.
    velm::Log::getInstance().skipLogging = false;
    platform::Tween::reset();
    // A fixed seed makes every random choice repeat from run to run.
    WorldRandom::seed(7);
    services = std::make_shared<RecordingServices>();
    // These two pointers are what the isLevelScreen checks compare against, so the board treats
    // this fixture's owner and receiver as the level screen.
    services->levelScreenOwner = &owner;
    services->levelScreenReceiver = &receiver;
    RecordingServices::install(services);
    world.setOwner(&owner);
    input.owner = &receiver;
    input.editMode = false;
    input.reset();
    input.useSpecialPowerPressed = input.draggedSpecialPower = false;
    input.leftMouseDown = false;
    input.mouseDownPos.reset();
    // Drops any undo request still pending from an earlier test.
    UndoMgr::getInstance().cancelRequest();
}

void WorldTest::TearDown() {
    platform::Tween::reset();
    world.setOwner(nullptr);
    input.owner = nullptr;
    RecordingServices::uninstall();
    velm::Log::getInstance().skipLogging = true;
}

// The record is stored before building so currentLevelObj() answers with it while setup runs; the
// build then goes through init, board, after-board setup and resources, and finally gives the
// current character the focus.
void WorldTest::buildRecord(LevelRecord record) {
    services->level = record;
    world.init();
    world.setupLevelBoard(record);
    world.afterSetupLevelBoard(record);
    world.setupLevelResources();
    world.updateForCurrentPlayer();
}

void WorldTest::buildRows(const std::vector<std::string>& rows, LevelRecord fields) {
    // A null or non-object record, such as the default {}, is replaced by an empty object so that
    // "board" can be assigned into it.
    LevelRecord record = fields.is_object() ? fields : LevelRecord::object();
    record["board"] = rows;
    buildRecord(record);
}

void WorldTest::buildCode(const std::string& code, bool swapHumans) {
    // The record holds only the serialized code, plus swapHumans when it is asked for.
    LevelRecord record{{"levelSerialized", code}};
    if (swapHumans) record["swapHumans"] = true;
    buildRecord(record);
}

void WorldTest::steps(int n) {
    for (int i = 0; i < n; ++i)
        HeadlessDriver::step(world);
}

void WorldTest::walk(int dx, int dy) {
    // One step always runs; after it, steps continue while actions are still going on, for at most
    // SETTLE_LIMIT more steps.
    input.generateDirectionTap(dx, dy);
    steps(1);
    for (int guard = 0; guard < HeadlessDriver::SETTLE_LIMIT && world.numActionsGoingOn > 0;
         ++guard)
        steps(1);
}

void WorldTest::settle() {
    HeadlessDriver::settle(world);
}

void WorldTest::switchTo(int color) {
    // At most three switches are tried; if the colour is never reached, the current player is left
    // wherever the third switch put it.
    for (int guard = 0; guard < 3 && world.currentPlayer != color; ++guard)
        world.switchPlayer(true);
}

Square& WorldTest::at(int column, int row) const {
    Square* square = world.squareAt(column, row);
    // Coordinates off the board throw instead of handing back a null reference.
    if (!square) throw std::out_of_range("no square there");
    return *square;
}

GameEntityPlayer& WorldTest::player(int color) const {
    // Indices 0 to 2 are the characters; at() throws for an index past the end of the list.
    return static_cast<GameEntityPlayer&>(*world.players.at(static_cast<std::size_t>(color)));
}

GameEntityCrystal& WorldTest::block(int index) const {
    // Blocks follow the three characters in the list, so block 0 is entry 3.
    return static_cast<GameEntityCrystal&>(*world.players.at(static_cast<std::size_t>(3 + index)));
}

int WorldTest::breakableNotCrumbling() const {
    int count = 0;
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const Square& square = at(column, row);
            // A black cloud still popping with a character colour (0 to 2) is counted as the tile
            // it is turning into.
            const bool popping = square.type == SquareType::BLACK_CLOUD &&
                                 square.cloudPopAnim > 0 && square.color >= 0 && square.color <= 2;
            if ((square.isBreakableTile() || popping) && !square.isCrumbling) ++count;
        }
    }
    return count;
}

int WorldTest::logMark() const {
    return velm::Log::getInstance().numLines();
}

std::vector<std::string> WorldTest::logSince(int mark) const {
    const std::vector<std::string>& all = velm::Log::getInstance().lines();
    // The mark is clamped into [0, size]: a mark of -3 returns every line, and a mark past the end
    // returns none.
    const auto first = std::min(all.size(), static_cast<std::size_t>(std::max(mark, 0)));
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
}

}  // namespace world_test
