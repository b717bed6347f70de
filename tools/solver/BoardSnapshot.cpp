/*
 * Copies the rule state of a game world into plain values, writes it back later, and hashes it.
 * capture walks the board row by row and the players list in order, and restore walks both in the
 * same order, so a snapshot fits only the world it came from. restore also clears motion, crumble
 * and ascent state the snapshot does not hold, and resets the tween, tick, undo and input
 * singletons. hash folds in only the fields that tell board states apart.
 */
#include "solver/BoardSnapshot.h"

#include "platform/Tween.h"
#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"

namespace {

// FNV-1a over whole ints: cheap and good enough to tell board states apart.
class Fnv {
  public:
    // Folds one 32-bit value into the hash. Negative values such as -1 enter as their unsigned
    // 32-bit pattern, not sign-extended.
    void add(int value) {
        hash_ ^= static_cast<uint64_t>(static_cast<uint32_t>(value));
        hash_ *= 1099511628211ULL;
    }
    uint64_t value() const { return hash_; }

  private:
    // Starts at the 64-bit FNV offset basis; add multiplies by the 64-bit FNV prime.
    uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace

BoardSnapshot BoardSnapshot::capture(const GameWorld& world) {
    BoardSnapshot snapshot;
    snapshot.squares_.reserve(Constants::BOARDW * Constants::BOARDH);
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const Square* square = world.squareAt(column, row);
            // A missing square is saved as NOTHING with color -1, so every snapshot has exactly
            // BOARDW * BOARDH entries and restore can walk them by index.
            if (!square) {
                snapshot.squares_.push_back({SquareType::NOTHING, -1, false, false, 0.0});
                continue;
            }
            snapshot.squares_.push_back({square->type, square->color, square->isCracked,
                                         square->pellet, square->cloudPopAnim});
        }
    }
    for (const auto& entity : world.players) {
        // Only players carry tilesBroken and only blocks carry a light bomb; the other field stays
        // 0 or false. Every non-player in the list is read as a GameEntityCrystal.
        const int broken =
            entity->isPlayer ? static_cast<const GameEntityPlayer&>(*entity).tilesBroken : 0;
        const bool bomb =
            !entity->isPlayer && static_cast<const GameEntityCrystal&>(*entity).hasLightBomb;
        // Keeps the shared pointer itself, so restore puts back the same objects, including ones
        // removed from the list since the capture.
        snapshot.entities_.push_back({entity, entity->x, entity->y, entity->dx, entity->dy,
                                      entity->pellet, entity->active, entity->selectable, bomb,
                                      broken});
    }
    snapshot.numberOfTiles_ = world.numberOfTiles;
    snapshot.currentPlayer_ = world.currentPlayer;
    snapshot.specialMode_ = world.specialMode;
    snapshot.blocksPlaced_ = world.blocksPlaced;
    snapshot.bcTiles_ = world.bcTiles;
    snapshot.levelIsComplete_ = world.levelIsComplete;
    return snapshot;
}

void BoardSnapshot::restore(GameWorld& world) const {
    // Running tweens and tick subscribers are cleared first, so nothing left from the abandoned
    // line of play writes over the restored fields.
    platform::Tween::reset();
    Tick::getInstance().reset();
    std::size_t index = 0;
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            // The index advances even for missing squares, which keeps it aligned with capture's
            // order.
            const SquareState& saved = squares_[index++];
            Square* square = world.squareAt(column, row);
            if (!square) continue;
            // Unchanged squares are left alone. A crumbling square or a running crumble timer
            // counts as changed, so it gets reset.
            const bool changed = square->type != saved.type || square->color != saved.color ||
                                 square->isCracked != saved.cracked ||
                                 square->pellet != saved.pellet ||
                                 square->cloudPopAnim != saved.cloudPop || square->isCrumbling ||
                                 square->crumbleTimer != 0;
            if (!changed) continue;
            square->type = saved.type;
            square->color = saved.color;
            square->isCracked = saved.cracked;
            square->isCrumbling = false;
            square->crumbleTimer = 0;
            square->movingHere.reset();
            // The orb is changed through addPellet or removePellet, and only when it differs from
            // the saved one.
            if (saved.pellet && !square->pellet) square->addPellet();
            if (!saved.pellet && square->pellet) square->removePellet();
            square->setCloudPopAnim(saved.cloudPop);
            // An unpopped black cloud gets its sprite back at full alpha.
            if (square->cloudSprite && saved.type == SquareType::BLACK_CLOUD && saved.cloudPop == 0)
                square->cloudSprite->setAlpha(1);
            square->updateTile();
            square->updateCloudSprite();
        }
    }
    // The list is rebuilt from the saved pointers in capture order, so characters and blocks keep
    // their indices.
    world.players.clear();
    for (const EntityState& saved : entities_) {
        GameEntity& entity = *saved.entity;
        world.players.push_back(saved.entity);
        entity.x = saved.x;
        entity.y = saved.y;
        entity.dx = saved.dx;
        entity.dy = saved.dy;
        // Motion fields are not saved; they are zeroed because a snapshot holds a board at rest.
        entity.isMoving = false;
        entity.moveProgress = 0;
        entity.pushing = false;
        entity.jumping = false;
        entity.pellet = saved.pellet;
        entity.selectable = saved.selectable;
        entity.ascendProgress = -1.0;
        if (entity.isPlayer) {
            auto& player = static_cast<GameEntityPlayer&>(entity);
            player.tilesBroken = saved.tilesBroken;
            // A solve's ascent and spin end with the solve they belonged to.
            player.ascendFinished = false;
            player.ascendEffectCreated = false;
            player.ascendDelay = 0;
            player.ascendFlashesShown = 0;
            player.ascendInFinalLevel = false;
            player.startedGrayTileCrumble = false;
            player.fading = false;
            player.frantic = 0;
        } else {
            static_cast<GameEntityCrystal&>(entity).setHasLightBomb(saved.lightBomb);
        }
        entity.activate(saved.active);
    }
    world.numberOfTiles = numberOfTiles_;
    world.currentPlayer = currentPlayer_;
    world.specialMode = specialMode_;
    world.blocksPlaced = blocksPlaced_;
    world.bcTiles = bcTiles_;
    world.levelIsComplete = levelIsComplete_;
    // For the same reason, the completion delay and action count are zeroed. Then the current
    // player's view is refreshed, and undo and input start empty.
    world.levelCompleteDelay = 0;
    world.numActionsGoingOn = 0;
    world.updateForCurrentPlayer();
    UndoMgr::getInstance().init();
    GameInput::getInstance().reset();
}

// Facing, selectability, tiles broken, current player, blocks placed and bcTiles are left out, so
// states differing only in these hash alike. Inactive pieces hash at (-1, -1) whatever place they
// hold.
uint64_t BoardSnapshot::hash() const {
    Fnv fnv;
    for (const SquareState& square : squares_) {
        fnv.add(static_cast<int>(square.type));
        fnv.add(square.color);
        // The three flags share one value: bit 0 is the crack, bit 1 the orb, bit 2 a nonzero
        // cloud pop. For example, a cracked square with an orb adds 3.
        fnv.add((square.cracked ? 1 : 0) | (square.pellet ? 2 : 0) |
                (square.cloudPop != 0 ? 4 : 0));
    }
    for (const EntityState& entity : entities_) {
        fnv.add(entity.active ? entity.x : -1);
        fnv.add(entity.active ? entity.y : -1);
        fnv.add((entity.pellet ? 1 : 0) | (entity.lightBomb ? 2 : 0));
    }
    fnv.add(numberOfTiles_);
    fnv.add(specialMode_);
    fnv.add(levelIsComplete_ ? 1 : 0);
    return fnv.value();
}
