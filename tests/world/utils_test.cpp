/*
 * Tests the free helpers. DynamicUtil reads JSON record fields with defaults, flags and clamped
 * integers. Util::spriteForTile picks a tile sheet cell by kind, colour and mode.
 * DisplayObjectUtil depth-sorts sprites within a layer and sets transforms about an origin. The
 * local at helper builds the sprites, which are sorted into a bare layer so that child indices
 * show the resulting order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/Sprite.h"
#include "world/DisplayObjectUtil.h"
#include "world/DynamicUtil.h"
#include "world/Util.h"

namespace {

using nlohmann::json;

TEST(DynamicUtil, GetDefaultGivesTheFieldEvenWhenItHoldsNull) {
    const json record = {{"title", "x"}, {"empty", nullptr}};
    EXPECT_EQ(DynamicUtil::getDefault(record, "title", "d"), "x");
    // A field that is present but null comes back as null, not as the default. A null or array
    // record gives the default.
    EXPECT_TRUE(DynamicUtil::getDefault(record, "empty", "d").is_null());
    EXPECT_EQ(DynamicUtil::getDefault(record, "missing", "d"), "d");
    EXPECT_EQ(DynamicUtil::getDefault(json(), "title", 4), 4);
    EXPECT_EQ(DynamicUtil::getDefault(json::array({1}), "title", 4), 4);
}

TEST(DynamicUtil, FlagsCountWhenPresentAndNeitherNullFalseNorZero) {
    struct Case {
        json value;
        bool set;
    };
    // Only null, false and numeric zero are unset, while empty strings, arrays and objects count
    // as set. has checks only whether the field is present.
    const Case cases[] = {
        {nullptr, false},
        {false, false},
        {0, false},
        {0.0, false},
        {true, true},
        {1, true},
        {-2, true},
        {"no", true},
        {"", true},
        {json::array(), true},
        {json::object(), true},
    };
    for (const Case& c : cases) {
        const json record = {{"flag", c.value}};
        EXPECT_EQ(DynamicUtil::isSet(record, "flag"), c.set) << c.value.dump();
        EXPECT_TRUE(DynamicUtil::has(record, "flag"));
    }
    EXPECT_FALSE(DynamicUtil::isSet(json::object(), "flag"));
    EXPECT_FALSE(DynamicUtil::has(json(), "flag"));
}

TEST(DynamicUtil, IntegersAreTruncatedKeptInRangeOrDefaulted) {
    struct Case {
        json value;
        int expected;
    };
    // Doubles truncate toward zero, and booleans become 0 or 1. Values beyond the int range clamp
    // to INT_MAX or INT_MIN, while strings, null and arrays give the default 42.
    const Case cases[] = {
        {7, 7},
        {-3, -3},
        {3.9, 3},
        {-3.9, -3},
        {true, 1},
        {false, 0},
        {"5", 42},
        {nullptr, 42},
        {1e30, INT_MAX},
        {-1e30, INT_MIN},
        {9223372036854775807LL, INT_MAX},
        {json::array({1}), 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DynamicUtil::toInt(c.value, 42), c.expected) << c.value.dump();
    // getInt reads the named field and falls back to the default when the field is missing.
    EXPECT_EQ(DynamicUtil::getInt({{"special", 2}}, "special", 0), 2);
    EXPECT_EQ(DynamicUtil::getInt({{"other", 2}}, "special", 9), 9);
}

TEST(Util, SpriteForTilePicksTheCellOfEachKindAndColour) {
    using T = SquareType;
    struct Case {
        T kind;
        int color;
        int mode;
        std::optional<TileCell> cell;
    };
    const std::optional<TileCell> none;
    // Tile colours 0 to 3 have cells, while 4 and -1 give none. EXCLUSIVE ignores colour and mode
    // here, and WHITE_CLOUD changes cell only in mode 7. BLACK_CLOUD colour 3 has its own cell.
    const Case cases[] = {
        {T::NOTHING, 0, 0, none},
        {T::TILE, 0, 0, TileCell{1, 0}},
        {T::TILE, 1, 0, TileCell{0, 0}},
        {T::TILE, 2, 0, TileCell{2, 0}},
        {T::TILE, 3, 0, TileCell{3, 0}},
        {T::TILE, 4, 0, none},
        {T::TILE, -1, 0, none},
        {T::EXIT, 0, 0, TileCell{6, 2}},
        {T::EXIT, 1, 0, TileCell{5, 2}},
        {T::EXIT, 2, 0, TileCell{4, 2}},
        {T::EXIT, 3, 0, TileCell{7, 2}},
        {T::EXIT, 9, 0, none},
        {T::BLACK_CLOUD, 0, 0, TileCell{1, 0}},
        {T::BLACK_CLOUD, 2, 0, TileCell{2, 0}},
        {T::BLACK_CLOUD, 3, 0, TileCell{7, 3}},
        {T::BLACK_CLOUD, 5, 0, none},
        {T::EXCLUSIVE, 0, 0, TileCell{4, 0}},
        {T::EXCLUSIVE, 3, 7, TileCell{4, 0}},
        {T::WHITE_CLOUD, 2, 0, TileCell{3, 3}},
        {T::WHITE_CLOUD, 0, 6, TileCell{3, 3}},
        {T::WHITE_CLOUD, 2, 7, TileCell{4, 3}},
        {T::LIGHT_BOMB, 1, 0, TileCell{4, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::spriteForTile(c.kind, c.color, c.mode), c.cell)
            << static_cast<int>(c.kind) << " colour " << c.color << " mode " << c.mode;
}

// Builds a sprite at the given position and alpha for the depth tests.
std::shared_ptr<platform::Sprite> at(double x, double y, double alpha = 1) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setX(x);
    sprite->setY(y);
    sprite->setAlpha(alpha);
    return sprite;
}

TEST(DisplayObjectUtil, RowsDominateTheDepthThenColumnsThenOpacity) {
    // Both values fit y × 800 + x + alpha: 90 × 800 + 100 + 1 = 72101, and 180 × 800 + 10 + 0.5 =
    // 144010.5.
    EXPECT_DOUBLE_EQ(DisplayObjectUtil::depthSortValue(*at(100, 90)), 72101);
    EXPECT_DOUBLE_EQ(DisplayObjectUtil::depthSortValue(*at(10, 180, 0.5)), 144010.5);

    platform::Sprite layer;
    const auto lower = at(10, 180);
    const auto upper = at(100, 90);
    DisplayObjectUtil::depthSortObject(layer, lower);
    DisplayObjectUtil::depthSortObject(layer, upper);
    // The sprite with the smaller depth value, 72101, gets index 0 even though it was added
    // second.
    EXPECT_EQ(layer.getChildIndex(upper.get()), 0);
    EXPECT_EQ(layer.getChildIndex(lower.get()), 1);

    // The same place: the more opaque in front.
    const auto dim = at(10, 180, 0.99);
    DisplayObjectUtil::depthSortObject(layer, dim);
    // dim's depth is 144010.99, below lower's 144011, so dim takes index 1 and pushes lower to 2.
    EXPECT_EQ(layer.getChildIndex(dim.get()), 1);
    EXPECT_EQ(layer.getChildIndex(lower.get()), 2);
}

TEST(DisplayObjectUtil, ResortingMovesAChildOnlyWhenItIsOutOfPlace) {
    platform::Sprite layer;
    const auto a = at(0, 0);
    const auto b = at(0, 10);
    const auto c = at(0, 20);
    for (const auto& child : {a, b, c})
        DisplayObjectUtil::depthSortObject(layer, child);
    // Sorting b again where it already belongs leaves it at index 1.
    DisplayObjectUtil::depthSortObject(layer, b);
    EXPECT_EQ(layer.getChildIndex(b.get()), 1);

    // The top child now sorts below a lower sibling with a greater depth.
    c->setY(5);
    DisplayObjectUtil::depthSortObject(layer, c);
    EXPECT_EQ(layer.getChildIndex(a.get()), 0);
    EXPECT_EQ(layer.getChildIndex(c.get()), 1);
    EXPECT_EQ(layer.getChildIndex(b.get()), 2);

    // A child moving down the board goes up the list.
    a->setY(30);
    DisplayObjectUtil::depthSortObject(layer, a);
    EXPECT_EQ(layer.getChildIndex(a.get()), 2);
    EXPECT_EQ(layer.numChildren(), 3);

    // Equal depths keep the sorted child above the equal ones before it.
    const auto twin = at(0, 30);
    DisplayObjectUtil::depthSortObject(layer, twin);
    // twin has the same depth as a (30 × 800 + 0 + 1 = 24001) and lands after a at index 3.
    EXPECT_EQ(layer.getChildIndex(twin.get()), 3);

    // clear removes every child from the layer.
    DisplayObjectUtil::clear(layer);
    EXPECT_EQ(layer.numChildren(), 0);
}

TEST(DisplayObjectUtil, TransformsTurnAndScaleAboutTheGivenOrigin) {
    platform::Sprite object;
    // With no offset, turn or scale, the sprite is simply moved to (12, 34) and its scale stays 1.
    DisplayObjectUtil::setTransformWithOrigin(object, 0, 0, 12, 34);
    EXPECT_DOUBLE_EQ(object.x(), 12);
    EXPECT_DOUBLE_EQ(object.y(), 34);
    EXPECT_DOUBLE_EQ(object.scaleX(), 1);

    // The origin lands on the target, and points turn and scale about it.
    DisplayObjectUtil::setTransformWithOrigin(object, 10, 0, 100, 50, std::numbers::pi / 2, 2);
    const platform::Matrix m = object.matrix();
    const platform::Point origin = m.apply(10, 0);
    EXPECT_NEAR(origin.x, 100, 1e-9);
    EXPECT_NEAR(origin.y, 50, 1e-9);
    // With a quarter turn and scale 2, the point one unit right of the origin lands two units
    // below the target: (11, 0) maps to (100, 52).
    const platform::Point right = m.apply(11, 0);
    EXPECT_NEAR(right.x, 100, 1e-9);
    EXPECT_NEAR(right.y, 52, 1e-9);

    // The basic transform turns about the object's centre.
    platform::Sprite box;
    box.graphics().beginFill(0);
    box.graphics().drawRect(0, 0, 40, 20);
    box.graphics().endFill();
    // After a half turn the 40 × 20 box's centre (20, 10) lands exactly on (200, 100).
    DisplayObjectUtil::setTransformBasic(box, 200, 100, std::numbers::pi);
    const platform::Point centre = box.matrix().apply(20, 10);
    EXPECT_NEAR(centre.x, 200, 1e-9);
    EXPECT_NEAR(centre.y, 100, 1e-9);
}

}  // namespace
