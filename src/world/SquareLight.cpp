/*
 * Sets off a light bomb. The bomb becomes a plain tile, and a pulse travels from it in each of the
 * four orthogonal directions. Each square that the pulse reaches gets a fading beam sprite from
 * showBeam, then either lets the pulse pass or stops it. A square stops the pulse if it holds an
 * entity, or if it is an unpopped black cloud, which the pulse pops. The number of squares passed
 * in each direction sets the length of that direction's particle beam. tickBeam later fades the
 * beam sprites.
 */
#include "effects/LightBeamEffect.h"
#include "framework/Audio.h"
#include "framework/Velm.h"
#include "world/DynamicUtil.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"

namespace {
constexpr double CENTRE_X = Constants::TILEW / 2.0;
constexpr double CENTRE_Y = Constants::TILEH / 2.0;
// Direction index of the upward pulse for orthoDirFromIndex; showBeam treats indices 0 and 2 as
// vertical.
constexpr int UP = 0;
// On the final level the target squares of the blocks lie above these columns and rows, and a
// bomb below them must not pop the cloud that guards them.
constexpr int FINAL_GUARD_ROW = 3;
constexpr std::array<int, 2> FINAL_GUARD_COLUMNS{7, 8};
// The tile sheet's beam running up and down, and the one running right and left.
constexpr TileCell BEAM_UP_DOWN{5, 0};
constexpr TileCell BEAM_RIGHT_LEFT{6, 0};

// For example, a bomb in column 7 at row 5 on the final level sends no upward pulse, but the same
// bomb at row 2 does.
bool skipsUpwardBeam(const Square& bomb) {
    const bool guardedColumn = bomb.x == FINAL_GUARD_COLUMNS[0] || bomb.x == FINAL_GUARD_COLUMNS[1];
    return guardedColumn && bomb.y >= FINAL_GUARD_ROW &&
           DynamicUtil::has(LevelScreenServices::get().currentLevelObj(), "finalLevel");
}
}  // namespace

void Square::lightBombExplode() {
    // Undoing restores the bomb. The action is merged into the open step, so it goes back together
    // with the move that set it off.
    world->shakeScreen(0.8, 0.2, 0.5);
    type = SquareType::TILE;
    updateTile();
    const std::weak_ptr<Square> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak] {
                                         if (const auto square = weak.lock()) {
                                             square->type = SquareType::LIGHT_BOMB;
                                             square->updateTile();
                                         }
                                     }),
                                     true);
    for (int direction = 0; direction < 4; ++direction) {
        if (direction == UP && skipsUpwardBeam(*this)) continue;
        const auto [dx, dy] = velm::Velm::orthoDirFromIndex(direction);
        int length = 0;
        // The walk stops at the board's edge, at a missing square, or at the first square that
        // stops the pulse. length counts only the squares passed before that point.
        for (int cx = x + dx, cy = y + dy; GameWorld::valid(cx, cy); cx += dx, cy += dy) {
            Square* reached = world->squareAt(cx, cy);
            if (!reached || reached->lightPulseAbsorbed(direction)) break;
            ++length;
        }
        createLightBeamEffect(dx, dy, length);
    }
    velm::Audio::getInstance().playSound("WF-lightbeam2.mp3");
}

bool Square::lightPulseAbsorbed(int direction) {
    // An entity stops the pulse before any beam is drawn on its square.
    if (containsEntity()) return true;
    showBeam(direction);
    // The pulse passes through anything other than a black cloud, and through a cloud that is
    // already popping.
    if (type != SquareType::BLACK_CLOUD || cloudPopAnim != 0) return false;

    showCloudPopAnim();
    // The popped cloud is reported to the world. Its undo is merged into the open step.
    world->blackCloudTileDestroyed();
    if (!silent) velm::Audio::getInstance().playSound("WF-black-cloud-pop.mp3");
    const std::weak_ptr<Square> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak] {
                                         if (const auto square = weak.lock())
                                             square->undoCloudPop();
                                     }),
                                     true);
    return true;
}

// Replaces any beam already on the square with a fresh one at full strength. The square subscribes
// to Tick so that tickBeam fades the beam.
void Square::showBeam(int direction) {
    if (beam) world->removeBoardSprite(beam);
    const bool upDown = direction == 0 || direction == 2;
    beam = world->tileSprite(x, y, upDown ? BEAM_UP_DOWN : BEAM_RIGHT_LEFT);
    world->addBoardSprite(beam);
    beamAlpha = BEAM_LIT;
    beam->setAlpha(1);
    Tick::getInstance().subscribe(this);
}

void Square::createLightBeamEffect(int dx, int dy, int length) {
    if (!world->showEffects) return;
    const auto [px, py] = pos();
    world->addExitEffect(velm::ParticleSystem::create<LightBeamEffect>(px + CENTRE_X, py + CENTRE_Y,
                                                                       dx, dy, length));
}
