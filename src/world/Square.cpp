/*
 * Answers the rule questions about one board cell and keeps it in step with the entities on it.
 * Occupancy questions scan the world's players list for active entities at the cell's coordinates.
 * Some of them also consult movingHere, which entityComing sets and entityArrived clears, so a
 * cell can count as taken while an entity walks onto it. Arriving fires the trophy, bomb, tooltip,
 * same-tile and level-number events. finalize, deserialize and setFromCode reset the cell, the
 * latter two from level-code letters.
 */
#include "world/Square.h"

#include "platform/Tween.h"
#include "world/DynamicUtil.h"
#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/LevelCode.h"
#include "world/LevelScreenServices.h"
#include "world/Tick.h"
#include "world/TooltipEvents.h"
#include "world/TrophyServices.h"
#include "world/WorldRandom.h"

namespace {
// A random phase spreads the clouds' stretch animations apart.
constexpr double CLOUD_PHASE_RANGE = 100;
constexpr std::array<double, 2> FINAL_LEVEL_CLOUD_ORIGIN{790, 360};

bool standsOn(const GameEntity& entity, const Square& square) {
    return entity.active && entity.x == square.x && entity.y == square.y;
}
}  // namespace

Square::Square(GameWorld& owner, int column, int row, SquareType kind, int squareColor)
    : world(&owner), y(row), x(column), type(kind), color(squareColor) {
    cloudStretchAnimPhase = WorldRandom::next() * CLOUD_PHASE_RANGE;
    setCloudPlaceAnim(0);
    setCloudPopAnim(0);
    // Any "finalLevel" field in the current record, whatever its value, moves the cloud picture's
    // origin.
    if (DynamicUtil::has(LevelScreenServices::get().currentLevelObj(), "finalLevel"))
        cloudSpriteOrigin = FINAL_LEVEL_CLOUD_ORIGIN;
}

Square::~Square() {
    // Stopping the tweens and leaving Tick means no callback keeps using this square after it is
    // destroyed.
    platform::Tween::stop(this);
    Tick::getInstance().unsubscribe(this);
}

bool Square::isBreakableTile() const {
    // Level-select squares are never breakable, and neither are gray tiles.
    if (number >= 0) return false;
    const bool breakableKind =
        type == SquareType::TILE || type == SquareType::EXCLUSIVE || type == SquareType::LIGHT_BOMB;
    return breakableKind && color != Constants::COL_GRAY;
}

bool Square::countsAsTile() const {
    // A crumbling square never counts, not even a popping cloud.
    if (isCrumbling) return false;
    // A black cloud that is popping already counts as the tile it becomes.
    if (type == SquareType::BLACK_CLOUD && cloudPopAnim > 0)
        return number < 0 && color >= Constants::COL_BROWN && color <= Constants::COL_BLUE_BROWN;
    return isBreakableTile();
}

bool Square::containsPlayer(int playerColor) const {
    const auto matches = [playerColor](const GameEntity& entity) {
        // A colour of -1 accepts any active player.
        return entity.isPlayer && entity.active && (playerColor < 0 || entity.color == playerColor);
    };
    // The entity walking onto the cell is tested before the ones already standing on it.
    const std::shared_ptr<GameEntity> coming = movingHere.lock();
    if (coming && matches(*coming)) return true;
    for (const auto& entity : world->players)
        if (matches(*entity) && standsOn(*entity, *this)) return true;
    return false;
}

std::vector<GameEntity*> Square::getPlayers() const {
    std::vector<GameEntity*> found;
    for (const auto& entity : world->players)
        if (entity->isPlayer && standsOn(*entity, *this)) found.push_back(entity.get());
    return found;
}

std::vector<GameEntity*> Square::getEntities() const {
    std::vector<GameEntity*> found;
    for (const auto& entity : world->players)
        if (standsOn(*entity, *this)) found.push_back(entity.get());
    return found;
}

GameEntity* Square::containsEntity() const {
    // Standing entities come first; the one walking in is returned only when none stands here.
    for (const auto& entity : world->players)
        if (standsOn(*entity, *this)) return entity.get();
    const std::shared_ptr<GameEntity> coming = movingHere.lock();
    return coming && coming->active ? coming.get() : nullptr;
}

GameEntityCrystal* Square::containsPushable() const {
    for (const auto& entity : world->players)
        if (entity->isPushable && standsOn(*entity, *this))
            return static_cast<GameEntityCrystal*>(entity.get());
    const std::shared_ptr<GameEntity> coming = movingHere.lock();
    if (coming && coming->active && coming->isPushable)
        return static_cast<GameEntityCrystal*>(coming.get());
    return nullptr;
}

GameEntityPlayer* Square::pelletReceiver() const {
    GameEntityPlayer* receiver = nullptr;
    int found = 0;
    for (const auto& entity : world->players) {
        // Vuzeve and every human already holding an orb are skipped.
        if (!entity->isPlayer || entity->color == GameEntityPlayer::VUZEVE || entity->pellet ||
            !standsOn(*entity, *this))
            continue;
        receiver = static_cast<GameEntityPlayer*>(entity.get());
        ++found;
    }
    // Two eligible humans give nullptr, as does none, so the orb goes only to a single candidate.
    return found == 1 ? receiver : nullptr;
}

bool Square::playerCanEnter(int playerColor) const {
    if (isCrumbling) return false;
    // White clouds skip the occupancy test: ice mode lets any character on, otherwise only Vuzeve
    // may enter.
    if (type == SquareType::WHITE_CLOUD)
        return world->getSpecial() == Constants::SPECMODE_ICE ||
               playerColor == GameEntityPlayer::VUZEVE;
    // An exclusive square already holding or receiving a character is closed to others.
    if (!canHoldMultipleCharacters() && containsPlayer()) return false;
    if (world->getSpecial() == Constants::SPECMODE_VUZEVE_FLOAT && type == SquareType::NOTHING)
        return true;
    return type != SquareType::NOTHING && type != SquareType::BLACK_CLOUD;
}

bool Square::neighbourEmpty(int dx, int dy) const {
    const Square* neighbour = world->squareAt(x + dx, y + dy);
    // A position off the board counts as empty.
    if (!neighbour) return true;
    return neighbour->type == SquareType::NOTHING || neighbour->isCrumbling;
}

void Square::entityComing(GameEntity& entity) {
    movingHere = entity.weak_from_this();
}

void Square::entityArrived(GameEntity& entity) {
    // The pointer is cleared only if it still names this entity, so a later claim by another
    // entity survives.
    if (movingHere.lock().get() == &entity) movingHere.reset();
    // A human with no orb who is not pushing and lands on a non-exit square whose four neighbours
    // are holes, crumbling or off the board fires the trophy.
    if (type != SquareType::EXIT && entity.isPlayer && !entity.pellet && !entity.pushing &&
        neighbourEmpty(1, 0) && neighbourEmpty(-1, 0) && neighbourEmpty(0, 1) &&
        neighbourEmpty(0, -1))
        TrophyServices::get().fireTrophyEvent("STUCK_ON_TILE");
    if (type == SquareType::LIGHT_BOMB && entity.isPlayer) lightBombExplode();
    TooltipEvents::get().eventTouch(x, y);
    // Two or more players standing here fire the same-tile event.
    if (getPlayers().size() >= 2) world->standingOnSameTile(x, y);
    if (number >= 0) world->standingOnNumber(number);
}

void Square::finalize() {
    platform::Tween::stop(this);
    // A finalized square is a hole with no crack, no crumbling and no tick subscription.
    type = SquareType::NOTHING;
    isCrumbling = false;
    isCracked = false;
    Tick::getInstance().unsubscribe(this);
}

std::string Square::serialize() const {
    std::string letters(1, LevelCode::getCharCodeFromColAndType(color, type));
    // An orb adds 'O' after the square letter, the form read accepts; a tile letter 'R' with an
    // orb gives "RO".
    if (pellet) letters += 'O';
    return letters;
}

int Square::deserialize(const std::string& code, int pos, bool swapHumans) {
    // A position outside the code reads as a hole of colour -1 and still reports one letter used.
    const bool inside = pos >= 0 && pos < static_cast<int>(code.size());
    const ColAndType read =
        inside ? LevelCode::getColAndType(code[static_cast<std::size_t>(pos)], swapHumans)
               : ColAndType{};
    const bool orb = inside && pos + 1 < static_cast<int>(code.size()) &&
                     code[static_cast<std::size_t>(pos) + 1] == 'O';
    setFromCode(read.type, read.col, orb);
    // The return value lets a caller step through a code: on "ROZ", pos 0 returns 2, then pos 2
    // reads 'Z' as a hole.
    return orb ? 2 : 1;
}

void Square::setFromCode(SquareType newType, int newColor, bool orb) {
    // finalize runs first, so no tween or tick from the old kind carries over to the new one.
    finalize();
    crumbleTimer = 0;
    isCrumbling = false;
    isCracked = false;
    color = newColor;
    type = newType;
    // The orb is added before updateTile draws the square.
    if (orb) addPellet();
    updateTile();
}

std::array<double, 2> Square::pos() const {
    // Without a sprite, the world's tile position for the square's column and row is used instead.
    if (sprite) return {sprite->x(), sprite->y()};
    const auto [px, py] = world->tilePos(x, y);
    return {static_cast<double>(px), static_cast<double>(py)};
}
