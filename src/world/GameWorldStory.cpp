/*
 * Runs the board's story events on GameWorld. Two cloud covers are built on first show and layered
 * against the square and entity groups. They are tweened between covered (dissipate 0) and cleared
 * (dissipate 1), driven by a count of black-cloud tiles whose undo can bring them back. On the
 * final level, blocks on two squares of row 3 hand control to Vuzeve alone. Vuzeve reaching the
 * centre square then starts a timed call to finalLevelLight, which clears the white clouds, pulses
 * every square and hands control back to the other two, each handover going through setSelectable
 * and re-initialising the undo manager.
 */
#include "effects/CloudEffectBottom.h"
#include "effects/CloudEffectTop.h"
#include "framework/Audio.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/Square.h"
#include "world/TrophyServices.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

// The story events of the board: the cloud covers, the end of the first chapter, the final
// level's blocks and Vuzeve's arrival.

namespace {
// Centre of both covers, offset at setup by the board's origin plus the GUI width.
constexpr double COVER_CENTRE_X = 450;
constexpr double COVER_CENTRE_Y = 339.5;
constexpr double DISSIPATE_SECONDS = 4;
constexpr double DISSIPATE_DELAY = 0.5;
constexpr double RETURN_SECONDS = 2;
// Converted from milliseconds to the seconds that delayedCall takes.
constexpr double FINAL_LIGHT_DELAY = Constants::FINAL_LIGHT_MS / 1000.0;
constexpr double CRUMBLE_SPREAD_SECONDS = 2;
constexpr int TARGET_ROW = 3;
constexpr std::array<int, 2> TARGET_COLUMNS{7, 8};
constexpr std::array<int, 2> FINAL_CENTRE{5, 3};
constexpr int BLOCKS_NEEDED = 2;

// Builds a tween property on a cover's dissipate value that holds the cover only weakly. Once the
// cover is gone the getter reads 0 and the setter does nothing, so the property itself owns
// nothing.
template <class Cover>
platform::TweenProperty dissipateOf(const std::shared_ptr<Cover>& cover, double target) {
    const std::weak_ptr<Cover> weak = cover;
    return {"dissipate",
            [weak] {
                const auto c = weak.lock();
                return c ? c->dissipate : 0.0;
            },
            [weak](double value) {
                if (const auto c = weak.lock()) c->setDissipate(value);
            },
            target};
}
}  // namespace

// Covers are created only on the first show, so a hide before any show returns without building
// anything. Every later call stops both covers' tweens and clears the bottom cover's final effects
// before showing or hiding, so a dissipate still running cannot overwrite the reset below.
void GameWorld::setupBlackCloudEffect(bool show) {
    if (!cloudEffect || !cloudEffectBottom) {
        if (!show) return;
        const double cx = BOARDOFFSETX + GAMEGUIWIDTH + COVER_CENTRE_X;
        const double cy = BOARDOFFSETY + COVER_CENTRE_Y;
        cloudEffect = std::make_shared<CloudEffectTop>(cx, cy);
        cloudEffectBottom = std::make_shared<CloudEffectBottom>(cx, cy);
        for (platform::Sprite* cover :
             std::array<platform::Sprite*, 2>{cloudEffect.get(), cloudEffectBottom.get()}) {
            cover->setX(cx);
            cover->setY(cy);
        }
        // Read on each request: with no current player the bottom cover follows the canvas centre
        // instead.
        cloudEffectBottom->currentCharacterX = [this] {
            const GameEntityPlayer* current = getCurrentPlayer();
            return current ? current->spriteGroup->x() : Constants::CANVASW / 2.0;
        };
    }
    platform::Tween::stop(cloudEffect.get());
    platform::Tween::stop(cloudEffectBottom.get());
    cloudEffectBottom->clearFinalEffects();
    if (!show) {
        cloudEffect->setVisible(false);
        cloudEffectBottom->setVisible(false);
        return;
    }
    // Layering is redone on each show, against whatever square and entity groups are children at
    // that moment.
    placeCloudCovers();
    // Dissipate 0 is fully covered; tweenCloudCovers moves toward 1 to clear and back to 0 to
    // return.
    cloudEffect->setDissipate(0);
    cloudEffect->setVisible(true);
    cloudEffectBottom->setDissipate(0);
    cloudEffectBottom->setVisible(true);
    cloudEffectBottom->setFinalLevel(blackCloudFinalLevel);
    // The four bars frame the canvas just outside its edges. They are drawn once and re-added on
    // each show.
    if (!blackBorders) {
        blackBorders = std::make_shared<platform::Sprite>();
        drawBar(*blackBorders, 0, 0, -10, Constants::CANVASW, 10);
        drawBar(*blackBorders, 0, Constants::CANVASW, -10, 11, Constants::CANVASH + 20);
        drawBar(*blackBorders, 0, 0, Constants::CANVASH, Constants::CANVASW, 11);
        drawBar(*blackBorders, 0, -10, -10, 10, Constants::CANVASH + 20);
    }
    addChild(blackBorders);
}

void GameWorld::placeCloudCovers() {
    // The top cover hides the characters; the rings of small clouds lie under the squares. The
    // bottom cover and its head lie under the squares too, so the head hovering at the board's top
    // edge hides no square there; only in the final level, where the head is what the characters
    // face in the middle of the board, it stays over the squares, under the characters.
    const std::shared_ptr<platform::Sprite>& rings = cloudEffectBottom->rings;
    // The covers are detached first so that the getChildIndex calls below read indices with none
    // of them in the list.
    for (platform::Sprite* cover : std::array<platform::Sprite*, 3>{
             cloudEffect.get(), cloudEffectBottom.get(), rings.get()}) {
        if (cover->parent() == this) removeChild(cover);
    }
    const bool squaresHere = boardDrawablesGroup && boardDrawablesGroup->parent() == this;
    const bool entitiesHere = entityDrawablesGroup && entityDrawablesGroup->parent() == this;
    // Inserting at the squares' own index puts the rings directly beneath them.
    if (squaresHere)
        addChildAt(rings, getChildIndex(boardDrawablesGroup.get()));
    else
        addChild(rings);
    // Final level: the bottom cover goes just under the entities, so above the squares. Otherwise
    // it goes under the squares. With neither group present, it is appended.
    if (blackCloudFinalLevel && entitiesHere)
        addChildAt(cloudEffectBottom, getChildIndex(entityDrawablesGroup.get()));
    else if (squaresHere)
        addChildAt(cloudEffectBottom, getChildIndex(boardDrawablesGroup.get()));
    else
        addChild(cloudEffectBottom);
    // Index + 1 places the top cover directly above the entity group.
    if (entitiesHere)
        addChildAt(cloudEffect, getChildIndex(entityDrawablesGroup.get()) + 1);
    else
        addChild(cloudEffect);
}

// Both covers tween to the same value over the same time. The options are copied for the first and
// moved into the second. Nothing happens if either cover was never built.
void GameWorld::tweenCloudCovers(double dissipate, double seconds, platform::TweenOptions options) {
    if (!cloudEffect || !cloudEffectBottom) return;
    platform::Tween::to(cloudEffect, seconds, {dissipateOf(cloudEffect, dissipate)}, options);
    platform::Tween::to(cloudEffectBottom, seconds, {dissipateOf(cloudEffectBottom, dissipate)},
                        std::move(options));
}

// Each destroyed black-cloud tile lowers bcTiles. At zero or below, the covers dissipate, the
// trophy event fires and the music fades, at once on the final level and after DISSIPATE_DELAY
// elsewhere. Example: 2 → 1 changes nothing visible, and 1 → 0 dissipates.
void GameWorld::blackCloudTileDestroyed() {
    if (cloudEffectBottom) cloudEffectBottom->hurt();
    --bcTiles;
    if (bcTiles <= 0) {
        platform::TweenOptions options;
        options.ease = platform::Ease::QUAD_IN;
        options.delay = blackCloudFinalLevel ? 0 : DISSIPATE_DELAY;
        tweenCloudCovers(1, DISSIPATE_SECONDS, std::move(options));
        TrophyServices::get().fireTrophyEvent("FIGHT_BACK");
        velm::Audio::getInstance().fadeOutMusic();
    }
    UndoMgr::getInstance().addAction(UndoAction([this] {
                                         // The undo raises the count again but restores covers and
                                         // music only when it lands on exactly 1. That is the undo
                                         // of the destruction that emptied the count. Undoing 0 →
                                         // 1 brings the covers back over RETURN_SECONDS, and
                                         // undoing 1 → 2 does nothing more.
                                         if (++bcTiles != 1) return;
                                         // Boards without covers (the editor, custom levels)
                                         // only get the music back.
                                         tweenCloudCovers(0, RETURN_SECONDS, {});
                                         velm::Audio::getInstance().playMusic("WF-black-cloud.mp3");
                                     }),
                                     true);
}

// Turns Vud to face down and makes the squares left of, below and below-left of Vud into black
// clouds. It then shakes the screen and makes Vud frantic. Returns at once when there are no
// players.
void GameWorld::endChapterOnePlaceClouds() {
    if (players.empty()) return;
    GameEntity& vud = *players[GameEntityPlayer::VUD];
    vud.dx = 0;
    vud.dy = 1;
    vud.setDirectionSprite();
    const int c = vud.x;
    const int r = vud.y;
    for (const auto& [column, row] : {std::array<int, 2>{c - 1, r}, std::array<int, 2>{c, r + 1},
                                      std::array<int, 2>{c - 1, r + 1}}) {
        // Next to the board's edge some of the three squares do not exist.
        Square* square = squareAt(column, row);
        if (!square) continue;
        // The tile count changes by after minus before for each square, so a square that already
        // counted is not counted twice. The change is −1, 0 or +1 per square.
        const int before = square->countsAsTile() ? 1 : 0;
        // Empty or crumbling squares take the gray colour before becoming clouds.
        if (square->isCrumbling || square->type == SquareType::NOTHING)
            square->color = Constants::COL_GRAY;
        square->type = SquareType::BLACK_CLOUD;
        // Any crumble already running is cancelled and its timer zeroed, so the new cloud does not
        // carry it on.
        square->isCrumbling = false;
        square->crumbleTimer = 0;
        square->setCloudPopAnim(0);
        square->checkTickSubscribe();
        square->updateTile();
        square->showCloudSpriteAnim();
        changeNumberOfTiles((square->countsAsTile() ? 1 : 0) - before);
    }
    shakeScreen(1, 1.2, 0.3);
    static_cast<GameEntityPlayer&>(vud).setFrantic();
}

// Every TILE square starts crumbling after its own random delay scaled by CRUMBLE_SPREAD_SECONDS,
// so the tiles fall staggered rather than all at once.
void GameWorld::finalLevelTileCrumble() {
    shakeScreen(1.8, 1.0, 0.8);
    for (int column = 0; column < Constants::BOARDW; ++column)
        for (int row = 0; row < Constants::BOARDH; ++row) {
            Square* square = squareAt(column, row);
            if (square && square->type == SquareType::TILE)
                square->startCrumbling(WorldRandom::next() * CRUMBLE_SPREAD_SECONDS);
        }
}

// Copies as many flags as there are players, but always passes all three to the level screen.
void GameWorld::setSelectable(const std::array<bool, 3>& selectable) {
    for (std::size_t i = 0; i < selectable.size() && i < players.size(); ++i)
        players[i]->selectable = selectable[i];
    LevelScreenServices::get().setCharacterAvailability(selectable);
}

// Counts only on the final level and only at (7, 3) or (8, 3); any other square returns untouched.
// Delta is added to blocksPlaced. The story step fires each time the count lands on exactly 2: +1,
// +1 fires, while +1, −1, +1 stays at 1. Only Vuzeve is then selectable, control switches and the
// undo manager is re-initialised.
void GameWorld::blockPlaced(int delta, int x, int y) {
    if (!blackCloudFinalLevel || y != TARGET_ROW ||
        (x != TARGET_COLUMNS[0] && x != TARGET_COLUMNS[1]))
        return;
    blocksPlaced += delta;
    if (blocksPlaced != BLOCKS_NEEDED) return;
    LevelScreenServices::get().showStoryMiddle();
    setSelectable({false, false, true});
    switchPlayer();
    UndoMgr::getInstance().init();
}

// Acts only on the final level and only at the centre square (5, 3).
void GameWorld::vuzeveArrived(int x, int y) {
    if (!blackCloudFinalLevel || x != FINAL_CENTRE[0] || y != FINAL_CENTRE[1]) return;
    triggerFinalEffect();
    shakeScreen();
    if (cloudEffectBottom) cloudEffectBottom->hurt();
    if (players.size() > GameEntityPlayer::VUZEVE)
        static_cast<GameEntityPlayer&>(*players[GameEntityPlayer::VUZEVE]).fade();
    // The pending call is kept in finalLightCall_ and zeroed as it fires, before finalLevelLight
    // runs.
    finalLightCall_ = platform::Tween::delayedCall(this, FINAL_LIGHT_DELAY, [this] {
        finalLightCall_ = 0;
        finalLevelLight();
    });
}

// Two separate passes: every white cloud becomes empty before any square is pulsed. Each pulse
// runs with silent set and cleared again around it. Vud and Virovave then become the selectable
// ones, control switches and the undo manager is re-initialised.
void GameWorld::finalLevelLight() {
    flashScreen(true);
    for (int column = 0; column < Constants::BOARDW; ++column)
        for (int row = 0; row < Constants::BOARDH; ++row) {
            Square* square = squareAt(column, row);
            if (square && square->type == SquareType::WHITE_CLOUD) {
                square->type = SquareType::NOTHING;
                square->updateTile();
            }
        }
    for (int column = 0; column < Constants::BOARDW; ++column)
        for (int row = 0; row < Constants::BOARDH; ++row) {
            Square* square = squareAt(column, row);
            if (!square) continue;
            square->silent = true;
            square->lightPulseAbsorbed(0);
            square->silent = false;
        }
    setSelectable({true, true, false});
    switchPlayer();
    UndoMgr::getInstance().init();
}

void GameWorld::triggerFinalEffect() {
    if (cloudEffectBottom) cloudEffectBottom->triggerFinalEffect();
}
