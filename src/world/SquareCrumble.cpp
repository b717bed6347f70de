/*
 * Decides what a square does when a player steps off it, then runs the crumble that may follow.
 * entityLeft picks one of three outcomes: crack a breakable tile that still holds a player, start
 * it crumbling, or reset the break streak and perhaps colour a gray square. runCrumbleStart sets a
 * timer and subscribes the square to Tick, whose tick runs the cloud, beam, crumble and pellet
 * steps in turn. tickCrumble calls crumble once the timer runs out with no player on the square.
 * entityLeft, colorize and runCrumbleStart record undo closures that hold only a weak_ptr, so
 * undoing after the square is gone does nothing.
 */
#include "framework/Audio.h"
#include "platform/Tween.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/TooltipEvents.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

namespace {
// The point of a broken tile that the star meter flies from lies this far above its picture.
constexpr double BREAK_POINT_RAISE = 24.25;
// Added to cloudStretchAnimPhase on each tick while a cloud breathes.
constexpr double CLOUD_BREATH_STEP = 0.025;
// Taken off beamAlpha on each tick until the beam is gone.
constexpr double BEAM_FADE_STEP = 0.3;
// Chance per tick that a resting pellet starts a hop once its cool-down has run out.
constexpr double PELLET_HOP_CHANCE = 0.005;
// Added to pelletJump on each tick, so a hop through PELLET_HOP_FRAMES frames lasts about 25
// ticks.
constexpr double PELLET_HOP_SPEED = 0.2;
constexpr int PELLET_HOP_FRAMES = 5;
// Ticks a pellet rests after a hop before another hop can start.
constexpr int PELLET_HOP_COOL_DOWN = 300;
}  // namespace

// Only players matter. The tile reacts when it is breakable and the leaver has its colour, the
// tile is blue-brown, the leaver is VUZEVE, or the tile is already cracked.
void Square::entityLeft(GameEntity& entity) {
    if (!entity.isPlayer) return;
    const int leaver = entity.color;
    const bool reacts =
        isBreakableTile() && (color == leaver || color == Constants::COL_BLUE_BROWN ||
                              leaver == GameEntityPlayer::VUZEVE || isCracked);
    // While containsPlayer() still reports someone on the tile, it only cracks; the crumble waits
    // for a later exit, which then finds isCracked set.
    if (reacts && containsPlayer()) {
        // The crack sound plays only on the first crack.
        if (!isCracked) velm::Audio::getInstance().playSound("WF-tile-crack.mp3");
        const bool wasCracked = isCracked;
        isCracked = true;
        updateTile();
        const std::weak_ptr<Square> weak = weak_from_this();
        // Merged into the step that is already open, so undoing the move also undoes the crack.
        UndoMgr::getInstance().addAction(UndoAction([weak, wasCracked] {
                                             if (const auto square = weak.lock()) {
                                                 square->isCracked = wasCracked;
                                                 square->updateTile();
                                             }
                                         }),
                                         true);
        world->resetTileBreakStreak();
    } else if (reacts) {
        // Nobody is left on the tile, so it starts to fall; a VUD leaving also counts a break on
        // the first player in the world's list.
        startCrumbling();
        if (leaver == GameEntityPlayer::VUD && !world->players.empty())
            world->players.front()->countBreak();
    } else {
        // A leave that breaks nothing ends the break streak. In colorize mode a gray square takes
        // the leaver's colour.
        world->resetTileBreakStreak();
        if (color == Constants::COL_GRAY && world->getSpecial() == Constants::SPECMODE_COLORIZE)
            colorize(leaver);
    }
}

// Keeps the world's tile count right across the change of colour. For example, a gray square that
// does not count (before 0) turning into a counted colour gives delta 1, so one tile is added, and
// the undo takes it away again.
void Square::colorize(int newColor) {
    // A gray exit (or any gray square that cannot break) takes the colour without becoming a
    // tile to count.
    const int before = countsAsTile() ? 1 : 0;
    color = newColor;
    const int delta = (countsAsTile() ? 1 : 0) - before;
    if (delta != 0) world->changeNumberOfTiles(delta);
    updateTile();
    const std::weak_ptr<Square> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak, delta] {
                                         const auto square = weak.lock();
                                         if (!square) return;
                                         // The undo restores gray because entityLeft calls
                                         // colorize only on gray squares.
                                         square->color = Constants::COL_GRAY;
                                         if (delta != 0) square->world->changeNumberOfTiles(-delta);
                                         square->updateTile();
                                     }),
                                     true);
}

// With no positive delay the crumble starts at once. Otherwise a Tween call starts it later, and
// only if the square still exists and has not already become a hole by then.
void Square::startCrumbling(double delay) {
    if (delay <= 0) {
        runCrumbleStart();
        return;
    }
    const std::weak_ptr<Square> weak = weak_from_this();
    platform::Tween::delayedCall(this, delay, [weak] {
        const auto square = weak.lock();
        if (square && square->type != SquareType::NOTHING) square->runCrumbleStart();
    });
}

// Snapshots every field it changes so that its undo can restore the square exactly, even after
// crumble has turned it into a hole.
void Square::runCrumbleStart() {
    const SquareType previousType = type;
    const int previousColor = color;
    const bool previousCracked = isCracked;
    const bool previousCrumbling = isCrumbling;
    const int previousTimer = crumbleTimer;
    // A tile that crumbles already left the count when its first crumble started.
    const bool counted = countsAsTile();

    // A cracked tile falls in half the usual time.
    crumbleTimer = isCracked ? Constants::CRUMBLE_TICKS / 2 : Constants::CRUMBLE_TICKS;
    isCrumbling = true;
    createBreakTileEffect();
    // Subscribing makes Tick drive tickCrumble, which counts the timer down.
    Tick::getInstance().subscribe(this);
    const auto [px, py] = pos();
    // Records where the break effect starts, raised above the tile's picture position.
    world->lastTileBreakPoint = {px, py - BREAK_POINT_RAISE};
    // Only a tile that still counted is reported as broken, so a second crumble start on the same
    // tile does not lower the count twice.
    if (counted) world->tileWasBroken();
    // The last counted tile falling may finish the level.
    if (world->numberOfTiles == 0) world->checkLevelComplete();

    const std::weak_ptr<Square> weak = weak_from_this();
    // Not merged, so this action counts toward the open undo step. Its undo restores all snapshot
    // fields, puts a counted tile back into the total and rechecks the Tick subscription.
    UndoMgr::getInstance().addAction(UndoAction([=] {
        const auto square = weak.lock();
        if (!square) return;
        square->type = previousType;
        square->color = previousColor;
        square->isCracked = previousCracked;
        square->isCrumbling = previousCrumbling;
        square->crumbleTimer = previousTimer;
        square->updateTile();
        if (counted) square->world->changeNumberOfTiles(1);
        square->checkTickSubscribe();
    }));
}

// Makes the square a hole. A hole is ignored, so a second call does nothing. No undo is recorded
// here; runCrumbleStart's undo restores the type.
void Square::crumble() {
    if (type == SquareType::NOTHING) return;
    isCrumbling = false;
    // May unsubscribe while Tick::sendTick is iterating; sendTick allows for that.
    checkTickSubscribe();
    // Volume is drawn from [0.6, 1.4), and one of the two break sounds is chosen with equal odds.
    const double volume = 0.6 + 0.8 * WorldRandom::next();
    const char* sound = WorldRandom::next() < 0.5 ? "WF-break.mp3" : "WF-break2.mp3";
    velm::Audio::getInstance().playSound(sound, false, volume);
    type = SquareType::NOTHING;
    updateTile();
    TooltipEvents::get().eventBreak(x, y);
    TooltipEvents::get().tooltipTick();
}

// Each step runs all four animations; each one returns early when it has nothing to do.
void Square::tick() {
    tickCloud();
    tickBeam();
    tickCrumble();
    tickPellet();
}

void Square::tickCloud() {
    // Breathes while a black-cloud sprite exists, or while the square is a white cloud outside ice
    // mode, where it is drawn as ice.
    if (cloudSprite ||
        (type == SquareType::WHITE_CLOUD && world->getSpecial() != Constants::SPECMODE_ICE)) {
        cloudStretchAnimPhase += CLOUD_BREATH_STEP;
        updateCloudSprite();
    }
}

void Square::tickBeam() {
    // beamAlpha starts at BEAM_LIT and falls by BEAM_FADE_STEP per tick. The sprite's alpha is
    // that value as a fraction of BEAM_LIT.
    if (!beam || beamAlpha <= 0) return;
    beamAlpha -= BEAM_FADE_STEP;
    if (beamAlpha <= 0) {
        // Once the beam has faded, its sprite leaves the board and the square may leave Tick.
        world->removeBoardSprite(beam);
        beam = nullptr;
        beamAlpha = 0;
        checkTickSubscribe();
    } else {
        beam->setAlpha(beamAlpha / BEAM_LIT);
    }
}

// Redraws on each tick so that tileFrame can switch the tile's look as the timer falls.
void Square::tickCrumble() {
    if (crumbleTimer <= 0) return;
    --crumbleTimer;
    updateTile();
    if (crumbleTimer < 1 && !containsPlayer()) crumble();
}

void Square::tickPellet() {
    if (!pellet) return;
    // The cool-down counts down on every tick, hopping or not.
    --pelletJumpCoolDown;
    if (pelletJumpSpeed == 0 && WorldRandom::next() < PELLET_HOP_CHANCE && pelletJumpCoolDown < 1)
        pelletJumpSpeed = PELLET_HOP_SPEED;
    if (pelletJumpSpeed == 0) return;
    pelletJump += pelletJumpSpeed;
    // Once the whole frame index reaches PELLET_HOP_FRAMES, the hop wraps back to frame 0. That
    // ends the hop and starts the cool-down.
    if (static_cast<int>(pelletJump) == PELLET_HOP_FRAMES) pelletJump = 0;
    showPelletFrame(static_cast<int>(pelletJump));
    if (pelletJump == 0) {
        pelletJumpSpeed = 0;
        pelletJumpCoolDown = PELLET_HOP_COOL_DOWN;
    }
}

// Stays subscribed while the square is crumbling or a beam is still visible, and leaves otherwise.
void Square::checkTickSubscribe() {
    if (!isCrumbling && beamAlpha <= 0)
        Tick::getInstance().unsubscribe(this);
    else
        Tick::getInstance().subscribe(this);
}
