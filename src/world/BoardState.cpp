/*
 * Snapshots and compares the board. capture copies every square's state in row-major order, each
 * entity's position and flags, the entity pointer list and the world's counters. restore writes
 * them back onto those same entities and squares, clearing whatever a running move left
 * mid-animation. hash and operator== look only at what the rules see, so states that differ only
 * in an inactive entity's position, or in the current player, count as one.
 */
#include "world/BoardState.h"

#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/UndoMgr.h"

namespace {

// FNV-1a over whole ints: cheap and good enough to tell board states apart.
class Fnv {
  public:
    // Each int is mixed in as its 32-bit pattern, so a negative value such as -1 gets its own
    // distinct input.
    void add(int value) {
        hash_ ^= static_cast<uint64_t>(static_cast<uint32_t>(value));
        hash_ *= 1099511628211ULL;
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 1469598103934665603ULL;
};

// An entity's state as the rules see it: off the board, its place does not matter.
bool sameForTheRules(const BoardState::EntityState& a, const BoardState::EntityState& b) {
    if (a.active != b.active || a.pellet != b.pellet || a.lightBomb != b.lightBomb ||
        a.selectable != b.selectable)
        return false;
    // Two active entities must stand on the same cell; two inactive ones match wherever they
    // stand.
    return !a.active || (a.x == b.x && a.y == b.y);
}

void restoreSquare(GameWorld& world, Square& square, const BoardState::SquareState& saved) {
    // What a move leaves on a square while it runs goes with the branch it belonged to.
    square.isCrumbling = false;
    square.crumbleTimer = 0;
    square.movingHere.reset();
    if (square.beam) {
        world.removeBoardSprite(square.beam);
        square.beam = nullptr;
    }
    square.beamAlpha = 0;
    // When the saved look already matches, the sprites are left alone; the transient fields above
    // are reset either way.
    if (square.type == saved.type && square.color == saved.color &&
        square.isCracked == saved.cracked && square.pellet == saved.pellet &&
        square.cloudPopAnim == saved.cloudPop)
        return;
    square.type = saved.type;
    square.color = saved.color;
    square.isCracked = saved.cracked;
    // Pellets are added or removed only when their presence changes, so none is ever added twice.
    if (saved.pellet && !square.pellet) square.addPellet();
    if (!saved.pellet && square.pellet) square.removePellet();
    square.setCloudPopAnim(saved.cloudPop);
    // A black cloud saved with no pop under way gets full alpha back, whatever alpha it had been
    // left at.
    if (square.cloudSprite && saved.type == SquareType::BLACK_CLOUD && saved.cloudPop == 0)
        square.cloudSprite->setAlpha(1);
    square.updateTile();
    square.updateCloudSprite();
}

void restoreEntity(GameEntity& entity, const BoardState::EntityState& saved) {
    entity.x = saved.x;
    entity.y = saved.y;
    entity.dx = saved.dx;
    entity.dy = saved.dy;
    entity.isMoving = false;
    entity.moveProgress = 0;
    entity.pushing = false;
    entity.jumping = false;
    entity.pellet = saved.pellet;
    entity.selectable = saved.selectable;
    entity.ascendProgress = -1.0;
    // Every non-player entity in players is handled as a crystal.
    if (entity.isPlayer) {
        auto& player = static_cast<GameEntityPlayer&>(entity);
        player.tilesBroken = saved.tilesBroken;
        // An ascent, a spin or a fade ends with the branch it belonged to.
        player.ascendFinished = false;
        player.ascendEffectCreated = false;
        player.ascendDelay = 0;
        player.ascendFlashesShown = 0;
        player.ascendInFinalLevel = false;
        player.startedGrayTileCrumble = false;
        player.fading = false;
        player.frantic = 0;
        if (player.sprite) player.sprite->setAlpha(1);
    } else {
        static_cast<GameEntityCrystal&>(entity).setHasLightBomb(saved.lightBomb);
    }
    // Activation is set last, after position and flags are in place.
    entity.activate(saved.active);
}

}  // namespace

BoardState BoardState::capture(const GameWorld& world) {
    BoardState state;
    // One entry per cell in row-major order, even for cells with no square, so restore and
    // square() can index by row * BOARDW + column.
    state.squares_.reserve(Constants::BOARDW * Constants::BOARDH);
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const Square* square = world.squareAt(column, row);
            if (!square) {
                // A missing square saves a default state, and restore skips that cell.
                state.squares_.push_back({});
                continue;
            }
            state.squares_.push_back({square->type, square->color, square->isCracked,
                                      square->pellet, square->cloudPopAnim});
        }
    }
    state.entities_.reserve(world.players.size());
    // Copies the pointer list, so restore puts the same entity objects back in the same order,
    // matched by index with entities_.
    state.objects_ = world.players;
    for (const auto& entity : world.players) {
        const int broken =
            entity->isPlayer ? static_cast<const GameEntityPlayer&>(*entity).tilesBroken : 0;
        const bool bomb =
            !entity->isPlayer && static_cast<const GameEntityCrystal&>(*entity).hasLightBomb;
        state.entities_.push_back({entity->x, entity->y, entity->dx, entity->dy, entity->pellet,
                                   entity->active, entity->selectable, bomb, broken});
    }
    state.numberOfTiles_ = world.numberOfTiles;
    state.currentPlayer_ = world.currentPlayer;
    state.specialMode_ = world.specialMode;
    state.blocksPlaced_ = world.blocksPlaced;
    state.bcTiles_ = world.bcTiles;
    state.levelIsComplete_ = world.levelIsComplete;
    return state;
}

void BoardState::restore(GameWorld& world) const {
    std::size_t index = 0;
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const SquareState& saved = squares_[index++];
            if (Square* square = world.squareAt(column, row)) restoreSquare(world, *square, saved);
        }
    }
    // The saved list goes back first, which can bring back entities a move dropped; then each one
    // is reset.
    world.players = objects_;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        restoreEntity(*objects_[i], entities_[i]);
    world.numberOfTiles = numberOfTiles_;
    world.currentPlayer = currentPlayer_;
    world.specialMode = specialMode_;
    world.blocksPlaced = blocksPlaced_;
    world.bcTiles = bcTiles_;
    world.levelIsComplete = levelIsComplete_;
    // Zeroed rather than saved: a restored board has no completion delay or running actions.
    world.levelCompleteDelay = 0;
    world.numActionsGoingOn = 0;
    // updateForCurrentPlayer and the undo manager's init run only once the whole world is back.
    world.updateForCurrentPlayer();
    UndoMgr::getInstance().init();
}

const BoardState::SquareState& BoardState::square(int column, int row) const {
    // Column 3, row 2 is entry 2 * BOARDW + 3; at() throws std::out_of_range for an index past the
    // end.
    return squares_.at(static_cast<std::size_t>(row * Constants::BOARDW + column));
}

uint64_t BoardState::hash() const {
    Fnv fnv;
    for (const SquareState& square : squares_) {
        fnv.add(static_cast<int>(square.type));
        fnv.add(square.color);
        // Cracked, pellet and a non-zero cloud pop are packed into one int as bits 1, 2 and 4.
        fnv.add((square.cracked ? 1 : 0) | (square.pellet ? 2 : 0) |
                (square.cloudPop != 0 ? 4 : 0));
    }
    for (const EntityState& entity : entities_) {
        // Inactive entities hash -1 for both coordinates, matching ==, so their position does not
        // change the hash.
        fnv.add(entity.active ? entity.x : -1);
        fnv.add(entity.active ? entity.y : -1);
        fnv.add((entity.pellet ? 1 : 0) | (entity.lightBomb ? 2 : 0) | (entity.selectable ? 4 : 0));
    }
    // currentPlayer_ is not mixed in, just as == does not compare it.
    fnv.add(numberOfTiles_);
    fnv.add(specialMode_);
    fnv.add(blocksPlaced_);
    fnv.add(bcTiles_);
    fnv.add(levelIsComplete_ ? 1 : 0);
    return fnv.value();
}

bool BoardState::operator==(const BoardState& other) const {
    // Squares compare whole, entities go through sameForTheRules, and the current player is not
    // compared.
    if (squares_ != other.squares_ || entities_.size() != other.entities_.size()) return false;
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (!sameForTheRules(entities_[i], other.entities_[i])) return false;
    return numberOfTiles_ == other.numberOfTiles_ && specialMode_ == other.specialMode_ &&
           blocksPlaced_ == other.blocksPlaced_ && bcTiles_ == other.bcTiles_ &&
           levelIsComplete_ == other.levelIsComplete_;
}
