/*
 * Tests the board's geometry and tile pictures: mapping canvas points to squares, entity foot
 * coordinates, which tileset cells make up a tile's frames, exit overlays, bar drawing, the level
 * indicator text, crack and crumble frames, holes with orbs, ice mode and level select number
 * tiles. The fixture adds shown, the bitmap a square currently displays, and cellFrames, the
 * frames the world cuts for a cell. With these a test can compare a square's picture with the
 * expected cell frame by pointer.
 */
#include "WorldTestSupport.h"
#include "world/TileSpriteWithNumber.h"
#include "world/Util.h"

namespace world_test {
namespace {

using T = SquareType;

class Geometry : public WorldTest {
  protected:
    // The picture a square shows now.
    platform::BitmapDataPtr shown(const Square& square) const {
        // Precondition: the square's sprite is a BitmapAnimation, since static_cast does not
        // check.
        return static_cast<const velm::BitmapAnimation&>(*square.sprite).bitmapData();
    }
    // The pictures of a cell's frames, as the board cuts them.
    std::vector<platform::BitmapDataPtr> cellFrames(TileCell cell) {
        // The position passed is irrelevant here; only the frame list is read.
        return world.tileSprite(0, 0, cell)->frames;
    }
};

TEST_F(Geometry, PointsMapToSquaresWithinTheBoardOnly) {
    struct Case {
        double x;
        double y;
        std::optional<std::array<int, 2>> square;
    };
    const std::optional<std::array<int, 2>> none;
    // The board starts at (327, 120) with 90-pixel squares over 10 columns and 7 rows, so the live
    // area is 900 by 630. Points half a pixel left of it or above it, or exactly at its far edge,
    // give no square. For (782, 420), 455 / 90 and 300 / 90 floor to (5, 3).
    const Case cases[] = {
        {326.5, 120, none},
        {327, 119.5, none},
        {327, 120, std::array{0, 0}},
        {327 + 899.9, 120 + 629.9, std::array{9, 6}},
        {327 + 900, 120, none},
        {327, 120 + 630, none},
        {327 + 90, 120 + 89.9, std::array{1, 0}},
        {327 + 455, 120 + 300, std::array{5, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.whichTile(c.x, c.y), c.square) << c.x << ", " << c.y;
}

TEST_F(Geometry, EntitiesStandAtTheFootOfTheirSquareAndMoveSmoothly) {
    // Column 2 centers at 327 + 180 + 45 = 552. The foot of row 4 is at 577, and a downward step
    // at progress 50 is half of 90 pixels short of it, at 532.
    EXPECT_EQ(world.entityCoordinates(2, 3, 0, 1, 50), (GameWorld::Point2{552.0, 532.0}));
    EXPECT_EQ(world.entityCoordinates(2, 3, 0, 1, 100), world.entityCoordinates(2, 4, 0, 1, 0));
    EXPECT_EQ(world.entityCoordinates(2, 4, 0, 1, 0), (GameWorld::Point2{552.0, 577.0}));
    // A rightward step at progress 33 moves 33 percent of 90, or 29.7 pixels, past the center of
    // column 0.
    const auto third = world.entityCoordinates(0, 0, 1, 0, 33);
    EXPECT_DOUBLE_EQ(third[0], 327 + 45 + 29.7);
}

TEST_F(Geometry, TilePicturesHaveTheFramesOfTheirCell) {
    struct Case {
        TileCell cell;
        std::vector<TileCell> frames;
    };
    // Each case lists the cells whose pictures fill the sprite's frames in order: cell (1, 0) has
    // three, (3, 0) has two and the rest have only one.
    const Case cases[] = {
        {{1, 0}, {{1, 0}, {1, 1}, {1, 3}}},
        {{3, 0}, {{3, 0}, {3, 1}}},
        {{3, 3}, {{3, 3}}},
        {{4, 3}, {{4, 3}}},
        // Neither the exclusive square nor the light bomb has a cracked look of its own.
        {{4, 0}, {{4, 0}}},
        {{4, 1}, {{4, 1}}},
        {{3, 2}, {{3, 2}}},
    };
    for (const Case& c : cases) {
        const auto sprite = world.tileSprite(2, 1, c.cell);
        EXPECT_EQ(sprite->name(), "tile");
        EXPECT_DOUBLE_EQ(sprite->x(), 327 + 180);
        EXPECT_DOUBLE_EQ(sprite->y(), 120 + 90);
        ASSERT_EQ(sprite->frames.size(), c.frames.size()) << c.cell[0] << "," << c.cell[1];
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const auto [cx, cy] = c.frames[i];
            const platform::BitmapDataPtr expected = world.tiled.tile(cx, cy);
            // Frames are compared at two sample pixels rather than by pointer.
            for (const auto [px, py] : {std::array{45, 45}, std::array{10, 90}})
                EXPECT_EQ(sprite->frames[i]->getPixel32(px, py), expected->getPixel32(px, py))
                    << "cell " << cx << "," << cy;
        }
    }
}

TEST_F(Geometry, AnExitIsItsOverlayDrawnOverThePlainGrayTile) {
    const auto sprite = world.tileSprite(0, 0, {6, 2});
    ASSERT_EQ(sprite->frames.size(), 1u);
    const platform::BitmapDataPtr base = world.tiled.tile(3, 1);
    const platform::BitmapDataPtr overlay = world.tiled.tile(6, 2);
    int covered = 0;
    // The exit frame is sampled every third pixel. Wherever the overlay is fully transparent, the
    // gray tile (3, 1) must show through unchanged, and some opaque overlay pixels must differ
    // from it.
    for (int y = 0; y < Constants::TILEH; y += 3) {
        for (int x = 0; x < Constants::TILEW; x += 3) {
            const uint32_t over = overlay->getPixel32(x, y);
            const uint32_t pixel = sprite->frames[0]->getPixel32(x, y);
            if ((over >> 24) == 0) {
                EXPECT_EQ(pixel, base->getPixel32(x, y)) << x << "," << y;
            } else if (pixel != base->getPixel32(x, y)) {
                ++covered;
            }
        }
    }
    EXPECT_GT(covered, 0);
}

TEST_F(Geometry, BarsAreFilledOnePixelInsideTheirFarEdges) {
    platform::Sprite target;
    // A bar given 1280 and 11 reports bounds of 1279 by 10 starting at y 800, so its far right and
    // bottom edges are drawn one pixel in.
    GameWorld::drawBar(target, 0, 0, 800, 1280, 11);
    const platform::Rectangle bounds = target.graphics().bounds();
    EXPECT_DOUBLE_EQ(bounds.x, 0);
    EXPECT_DOUBLE_EQ(bounds.y, 800);
    EXPECT_DOUBLE_EQ(bounds.width, 1279);
    EXPECT_DOUBLE_EQ(bounds.height, 10);
    // A second bar with negative values still adds exactly one drawing command to the same target.
    GameWorld::drawBar(target, 0, -10, -10, 10, 820);
    EXPECT_EQ(target.graphics().commands().size(), 2u);
}

TEST_F(Geometry, TheLevelIndicatorNamesTheModeAndUntestedBoards) {
    buildRows(emptyRows());
    struct Case {
        bool tested;
        int mode;
        std::string text;
    };
    // An untested board shows "*UNTESTED*", followed by the mode's name when the mode has one.
    // Modes 0 and 9 give no name, so a tested board in mode 0 shows an empty string.
    const Case cases[] = {
        {false, 0, "*UNTESTED*"}, {false, 2, "*UNTESTED* Far jump"},
        {true, 2, "Far jump"},    {true, 0, ""},
        {true, 4, "@Zizurur"},    {false, 9, "*UNTESTED*"},
        {true, 7, "Ice"},
    };
    for (const Case& c : cases) {
        world.setSpecialMode(c.mode);
        world.setTested(c.tested);
        EXPECT_EQ(world.tfTested->text(), c.text);
    }
}

TEST_F(Geometry, SquaresShowTheLookOfTheirCrackAndCrumble) {
    buildRows({"1o B+", "", "", "", "", "", ""});
    struct Case {
        int column;
        bool cracked;
        int timer;
        int frame;
    };
    // A timer above 13 shows frame 1 and a timer from 13 down to 1 shows frame 2, whether or not
    // isCracked is set. Timer 0 with no crack is frame 0.
    const Case cases[] = {
        {0, false, 0, 0},
        {0, true, 0, 1},
        {0, false, 14, 1},
        {0, false, 13, 2},
        {0, true, 13, 2},
        {0, false, 1, 2},
        {4, true, 20, 1},
        // Exclusive squares and light bombs keep their own picture, cracked or crumbling.
        {1, true, 0, 0},
        {1, false, 5, 0},
        {3, true, 20, 0},
    };
    for (const Case& c : cases) {
        Square& square = at(c.column, 0);
        // The cell is read before the crack and timer change, so every case checks against the
        // frames of the square's own type and color.
        const TileCell cell = *Util::spriteForTile(square.type, square.color, 0);
        square.isCracked = c.cracked;
        square.crumbleTimer = c.timer;
        square.updateTile();
        EXPECT_EQ(square.spriteAnimation->getFrame(), c.frame)
            << "column " << c.column << " cracked " << c.cracked << " timer " << c.timer;
        // The bitmap shown must be the very frame of the cell at that index, not only the right
        // frame number.
        EXPECT_EQ(shown(square), cellFrames(cell)[static_cast<std::size_t>(c.frame)]);
    }
}

TEST_F(Geometry, AHoleShowsNoTileAndItsOrbHopsOverTheHole) {
    buildRows({"1", "", "", "", "", "", ""}, {{"powerPellets", {{0, 0}}}});
    Square& square = at(0, 0);
    // A tile's sprite starts inside boardDrawablesGroup, with its orb at frame 0.
    ASSERT_EQ(square.sprite->parent(), world.boardDrawablesGroup.get());
    EXPECT_EQ(square.pelletSprite->getFrame(), 0);
    // The orb lies above its tile.
    EXPECT_GT(world.boardDrawablesGroup->getChildIndex(square.pelletSprite.get()),
              world.boardDrawablesGroup->getChildIndex(square.sprite.get()));
    // Turning the square into a hole takes its sprite off the board and moves the orb to frame 5.
    square.type = T::NOTHING;
    square.updateTile();
    EXPECT_EQ(square.sprite->parent(), nullptr);
    EXPECT_EQ(square.pelletSprite->getFrame(), 5);
}

TEST_F(Geometry, WhiteCloudsTurnToIceInIceMode) {
    buildRows({"c", "", "", "", "", "", ""});
    EXPECT_EQ(shown(at(0, 0)), cellFrames({3, 3})[0]);
    world.setSpecialMode(Constants::SPECMODE_ICE);
    at(0, 0).updateTile();
    EXPECT_EQ(shown(at(0, 0)), cellFrames({4, 3})[0]);
}

TEST_F(Geometry, LevelSelectTilesCarryTheirNumberAndStars) {
    buildRows(emptyRows());
    world.placeNumberTile(1, 1, 7, 3, 0, false);
    world.placeNumberTile(2, 1, 8, 0, 2, false);
    world.setupLevelResources();
    const Square& locked = at(1, 1);
    // A number tile is a level selection and not breakable. The locked one draws the gray tile in
    // its spr child, placed at the tile's x of 327 + 90, with spr itself at 0.
    EXPECT_FALSE(locked.isBreakableTile());
    EXPECT_TRUE(locked.isLevelSelection());
    const auto* lockedTile = dynamic_cast<const TileSpriteWithNumber*>(locked.sprite.get());
    ASSERT_NE(lockedTile, nullptr);
    EXPECT_EQ(lockedTile->spr->bitmapData(), cellFrames(Constants::TILESPR_GRAY)[0]);
    EXPECT_DOUBLE_EQ(lockedTile->x(), 327 + 90);
    EXPECT_DOUBLE_EQ(lockedTile->spr->x(), 0);

    const auto* open = dynamic_cast<const TileSpriteWithNumber*>(at(2, 1).sprite.get());
    ASSERT_NE(open, nullptr);
    std::vector<double> lockedStars, openStars;
    // Children 1 to STARS are the stars: dim ones have alpha 0.3 and lit ones 1, so tile 8 lights
    // two of three and tile 7 none.
    for (int i = 1; i <= TileSpriteWithNumber::STARS; ++i) {
        lockedStars.push_back(lockedTile->getChildAt(i)->alpha());
        openStars.push_back(open->getChildAt(i)->alpha());
    }
    EXPECT_EQ(lockedStars, (std::vector<double>{0.3, 0.3, 0.3}));
    EXPECT_EQ(openStars, (std::vector<double>{1, 1, 0.3}));
    // The last child is the number label.
    const auto label =
        std::dynamic_pointer_cast<platform::TextField>(open->getChildAt(open->numChildren() - 1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "8");
    // Number tiles are not counted in numberOfTiles.
    EXPECT_EQ(world.numberOfTiles, 0);
}

}  // namespace
}  // namespace world_test
