#include <vector>

#include "RenderFixture.h"

using namespace platform;
using namespace render_test;

namespace {

constexpr int W = 40, H = 30;
constexpr int VIEW_W = 260, VIEW_H = 160;

// A picture whose colour changes with every pixel and, when asked, its alpha too.
BitmapDataPtr pattern(bool transparent, bool seeThrough) {
    auto d = std::make_shared<BitmapData>(W, H, transparent);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint32_t a = seeThrough ? uint32_t(x * 7 + y * 3) % 256 : 255;
            d->setPixel32(x, y,
                          a << 24 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 |
                              uint32_t(x * y % 256));
        }
    return d;
}

void change(BitmapData& d) {
    d.fillRect({5, 5, 10, 10}, 0x40ff8000);
    d.setPixel32(30, 20, 0xc000ff00);
}

}  // namespace

class PreparedPicture : public RenderTest {
  protected:
    // The frame with the picture drawn plainly, scaled and faded, and turned, over a grey
    // ground so that blending shows.
    std::vector<uint32_t> drawn(const BitmapDataPtr& data) {
        root().removeChildren();
        auto ground = std::make_shared<Shape>();
        ground->graphics().beginFill(0x808080, 1);
        ground->graphics().drawRect(0, 0, VIEW_W, VIEW_H);
        add(ground);
        add(std::make_shared<Bitmap>(data))->setX(10);
        auto scaled = add(std::make_shared<Bitmap>(data, PixelSnapping::AUTO, true));
        scaled->setX(60);
        scaled->setScaleX(1.5);
        scaled->setScaleY(1.5);
        scaled->setAlpha(0.6);
        auto turned = add(std::make_shared<Bitmap>(data, PixelSnapping::AUTO, true));
        turned->setX(170);
        turned->setY(40);
        turned->setRotation(30);
        h.render();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < VIEW_H; ++y)
            for (int x = 0; x < VIEW_W; ++x)
                pixels.push_back(h.pixel(x, y));
        return pixels;
    }
};

// A picture prepared ahead (as the decoder's thread does) draws exactly as one the first drawing
// prepares, and a change after preparing drops what was prepared.
TEST_F(PreparedPicture, DrawsExactlyAsOnePreparedByItsFirstDrawing) {
    const struct {
        const char* what;
        bool transparent, seeThrough, changed;
    } cases[] = {
        {"see-through pixels", true, true, false},
        {"opaque pixels of a transparent picture", true, false, false},
        {"an opaque picture", false, false, false},
        {"pixels changed after preparing", true, true, true},
        {"an opaque picture changed after preparing", true, false, true},
    };
    for (const auto& c : cases) {
        const BitmapDataPtr ahead = pattern(c.transparent, c.seeThrough);
        const BitmapDataPtr onDraw = pattern(c.transparent, c.seeThrough);
        ahead->prepareDrawing(true);
        EXPECT_EQ(ahead->preparedOpaque(), !c.seeThrough) << c.what;
        EXPECT_EQ(ahead->preparedPremultiplied() != nullptr, c.seeThrough) << c.what;
        if (c.changed) {
            change(*ahead);
            change(*onDraw);
            EXPECT_FALSE(ahead->preparedOpaque()) << c.what;
            EXPECT_FALSE(ahead->preparedPremultiplied()) << c.what;
        }
        const std::vector<uint32_t> expected = drawn(onDraw);
        const std::vector<uint32_t> actual = drawn(ahead);
        ASSERT_EQ(actual.size(), expected.size());
        int differing = 0;
        for (size_t i = 0; i < actual.size(); ++i)
            differing += actual[i] != expected[i];
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_NE(expected[size_t(15 * VIEW_W + 20)], 0xff808080u) << c.what;
    }
}

// A picture's texture is made only when SDL draws it (a blend our raster leaves to SDL), from the
// pixels it has then, and follows every later change, however the picture was drawn between.
TEST_F(PreparedPicture, TextureIsMadeWhenSdlFirstDrawsThePictureAndFollowsItsChanges) {
    const auto data = std::make_shared<BitmapData>(30, 30, true, 0xffff0000);
    auto ground = std::make_shared<Shape>();
    ground->graphics().beginFill(0xffffff, 1);
    ground->graphics().drawRect(0, 0, 100, 100);
    add(ground);
    auto picture = add(std::make_shared<Bitmap>(data));
    picture->setX(10);
    picture->setY(10);
    const struct {
        BlendMode blend;
        uint32_t fill;  // 0: unchanged
        uint32_t seen;
    } steps[] = {
        {BlendMode::NORMAL, 0, 0xffff0000},
        {BlendMode::NORMAL, 0xff00ff00, 0xff00ff00},
        {BlendMode::MULTIPLY, 0, 0xff00ff00},
        {BlendMode::MULTIPLY, 0xff0000ff, 0xff0000ff},
        {BlendMode::NORMAL, 0xffffff00, 0xffffff00},
        {BlendMode::MULTIPLY, 0, 0xffffff00},
        {BlendMode::MULTIPLY, 0xff00ffff, 0xff00ffff},
    };
    int step = 0;
    for (const auto& s : steps) {
        if (s.fill) data->fillRect(data->rect(), s.fill);
        picture->setBlendMode(s.blend);
        h.render();
        EXPECT_TRUE(nearPixel(h.pixel(25, 25), s.seen)) << "step " << step;
        EXPECT_EQ(h.pixel(5, 5), 0xffffffffu) << "step " << step;
        ++step;
    }
}
