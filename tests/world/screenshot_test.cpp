/*
 * Renders the first level headless, saves it as a PNG and tests sampled pixels: tiles look brown,
 * holes look dark, exit rims look gray and the characters' pixels change when they are hidden.
 * Positions come from world.tilePos, and colours are read from ARGB words. TearDown detaches the
 * world from the harness root before the base teardown, because the test attaches it.
 */
#include "WorldTestSupport.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"

namespace world_test {
namespace {

class Screenshot : public WorldTest {
  protected:
    void TearDown() override {
        headless().root().removeChild(&world);
        WorldTest::TearDown();
    }
    // Each helper extracts one 8-bit channel from an ARGB word. For 0xFF804020, red is 0x80, green
    // is 0x40 and blue is 0x20.
    static int red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xff); }
    static int green(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xff); }
    static int blue(uint32_t argb) { return static_cast<int>(argb & 0xff); }
    // Samples the pixel at an offset from the square's tilePos, 45 units in each direction by
    // default.
    uint32_t pixelOfSquare(int column, int row, int dx = 45, int dy = 45) const {
        const auto [x, y] = world.tilePos(column, row);
        return headless().pixel(x + dx, y + dy);
    }
};

TEST_F(Screenshot, TheFirstLevelShowsItsTilesExitsAndCharactersInPlace) {
    platform::Headless& harness = headless();
    buildRows({"..........", "....e.....", ".1111.....", ".1....x1..", ".1p....11.", "....t1111.",
               ".........."});
    harness.root().addChild(GameWorld::getInstance());
    steps(3);
    // Frames let the exits' stars come out.
    harness.frames(30);
    ASSERT_TRUE(harness.savePng(std::string(WF_BINARY_DIR) + "/world_level0.png"));

    // Brown tiles are brown, holes show the black stage.
    for (const auto [column, row] : {std::array{1, 2}, std::array{4, 2}, std::array{8, 5}}) {
        const uint32_t tile = pixelOfSquare(column, row, 10, 10);
        // Brown means red exceeds blue by more than 30.
        EXPECT_GT(red(tile), blue(tile) + 30) << column << "," << row;
    }
    for (const auto [column, row] : {std::array{0, 0}, std::array{9, 6}, std::array{5, 3}}) {
        const uint32_t hole = pixelOfSquare(column, row);
        // A hole must be near black, with its three channels summing to less than 60.
        EXPECT_LT(red(hole) + green(hole) + blue(hole), 60) << column << "," << row;
    }
    // Exits are gray pads around their sign, unlike the brown tiles.
    for (const auto [column, row] : {std::array{4, 1}, std::array{6, 3}}) {
        // Sampled 6 units in from the left edge, where the rim is, not the sign. Gray means red
        // and blue differ by less than 30.
        const uint32_t rim = pixelOfSquare(column, row, 6, 45);
        EXPECT_LT(std::abs(red(rim) - blue(rim)), 30) << column << "," << row;
    }
    // The characters stand at their squares' foot points: hiding them changes those pixels.
    std::vector<uint32_t> shown;
    std::vector<std::array<int, 2>> points;
    for (const int color : {0, 2}) {
        const GameEntityPlayer& character = player(color);
        const auto foot = world.entityCoordinates(character.x, character.y, 0, 0, 0);
        // Sampled 50 units above the foot point, so the pixel falls on the character's body.
        points.push_back({static_cast<int>(foot[0]), static_cast<int>(foot[1]) - 50});
        shown.push_back(harness.pixel(points.back()[0], points.back()[1]));
    }
    // With the entities hidden and the frame re-rendered, each sampled pixel must differ from the
    // one shown before. The group is made visible again afterwards.
    world.entityDrawablesGroup->setVisible(false);
    harness.render();
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NE(harness.pixel(points[i][0], points[i][1]), shown[i]) << "character " << i;
    world.entityDrawablesGroup->setVisible(true);
}

}  // namespace
}  // namespace world_test
