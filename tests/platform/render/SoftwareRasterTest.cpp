// Turned, scaled and faded pictures drawn straight into the software renderer's surface look as
// SDL's own paths draw them, which a renderer without that surface still takes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "platform/PixelOps.h"
#include "platform/Renderer.h"
#include "platform/SoftwareRaster.h"
#include "platform/Sprite.h"

using namespace platform;
using namespace render_test;

namespace {

// A 40 x 40 picture in four solid quarters, half of the last one translucent.
BitmapDataPtr quarters() {
    // Starts all red; the top-right quarter turns green, the lower-left blue and the lower-right
    // white at alpha 0x80, so every case covers three opaque quarters and one that has to blend
    // with what lies under it.
    auto d = std::make_shared<BitmapData>(40, 40, true, 0xffff0000);
    d->fillRect({20, 0, 20, 20}, 0xff00ff00);
    d->fillRect({0, 20, 20, 20}, 0xff0000ff);
    d->fillRect({20, 20, 20, 20}, 0x80ffffff);
    return d;
}

// A frame of 200 x 200 on grey, drawn by a software renderer with or without its surface.
class Frame {
  public:
    // Given nullptr, the Renderer has only the SDL renderer and must take SDL's own paths, which
    // is what every comparison here measures the surface path against.
    explicit Frame(bool straightIntoSurface) {
        surface_ = pixels::newSurface(200, 200);
        SDL_FillRect(surface_, nullptr, 0xff404040);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<Renderer>(sdl_, straightIntoSurface ? surface_ : nullptr);
    }
    // Torn down in reverse order of construction: the Renderer goes first, while the SDL renderer
    // and surface it was handed still exist, and the SDL renderer goes before the surface it draws
    // into.
    ~Frame() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // The node's own matrix and alpha serve as the root transform; the flush makes SDL carry out
    // any batched commands, so the surface holds them before pixel() reads it.
    void draw(const DisplayObject& node) {
        renderer_->drawRoot(node, node.matrix(), node.alpha());
        SDL_RenderFlush(sdl_);
    }
    // Pitch counts bytes, so a quarter of it is the row stride in 32-bit pixels: with a pitch of
    // 800, pixel(3, 2) reads index 2 * 200 + 3 = 403. Nothing checks the bounds.
    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }
    const Renderer::Stats& stats() const { return renderer_->stats(); }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
};

// Every case places the picture at (100, 100), so mirrored, turned or grown to 60 x 60 it stays
// inside the frame. It is drawn once each way, and sample points are compared.
TEST(SoftwareRaster, DrawsTurnedScaledAndFadedPicturesAsSdlDoes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation, alpha;
        BlendMode blend;
        bool smoothing;
    };
    const Case cases[] = {
        {"mirrored", -1, 1, 0, 1, BlendMode::NORMAL, false},
        {"upside down", 1, -1, 0, 1, BlendMode::NORMAL, false},
        {"quarter turn", 1, 1, 90, 1, BlendMode::NORMAL, false},
        {"turned and grown", 1.5, 1.5, 30, 1, BlendMode::NORMAL, false},
        {"grown smoothly", 2, 2, 0, 1, BlendMode::NORMAL, true},
        {"shrunk", 0.5, 0.5, 0, 1, BlendMode::NORMAL, false},
        {"faded", 1, 1, 0, 0.4, BlendMode::NORMAL, false},
        {"faded and turned", 1, 1, -45, 0.6, BlendMode::NORMAL, false},
        {"added", 1.2, 1.2, 15, 0.7, BlendMode::ADD, false},
    };
    for (const Case& c : cases) {
        Bitmap picture(quarters(), PixelSnapping::NEVER, c.smoothing);
        picture.setX(100);
        picture.setY(100);
        picture.setScaleX(c.scaleX);
        picture.setScaleY(c.scaleY);
        picture.setRotation(c.rotation);
        picture.setAlpha(c.alpha);
        picture.setBlendMode(c.blend);
        Frame ours(true), sdls(false);
        ours.draw(picture);
        sdls.draw(picture);
        // The stats show which path drew: only the frame that holds the surface rasterises the
        // picture.
        EXPECT_EQ(ours.stats().raster, 1) << c.what;
        EXPECT_EQ(sdls.stats().raster, 0) << c.what;
        // The middle of each quarter, away from edges where sampling rules differ.
        for (const auto& [qx, qy] : {std::pair{10, 10}, {30, 10}, {10, 30}, {30, 30}, {5, 35}}) {
            // Sample points go through the matrix the renderer used; mirrored, (10, 10) lands at
            // (100 - 10, 100 + 10) = (90, 110).
            const Point at = picture.matrix().apply(qx, qy);
            const int x = int(std::floor(at.x)), y = int(std::floor(at.y));
            EXPECT_TRUE(nearPixel(ours.pixel(x, y), sdls.pixel(x, y), 4))
                << c.what << " at " << qx << "," << qy;
        }
        // Outside the picture nothing changed.
        EXPECT_EQ(ours.pixel(2, 2), 0xff404040u) << c.what;
    }
}

TEST(SoftwareRaster, SmoothlyGrownGradientsMatchSdlsOwnScaling) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // Every channel changes along both axes, so that a mixed-up weight or lane shows.
    auto gradient = std::make_shared<BitmapData>(16, 16, true, 0);
    // Red is 16x, green 16y and blue 8(x + y), each at most 240, so nothing carries into the next
    // byte: pixel (3, 5) is 0xff305040.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            gradient->setPixel32(x, y,
                                 0xff000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 |
                                     uint32_t((x + y) * 8));
    for (const double scale : {3.3, 5.0, 7.7}) {
        Bitmap picture(gradient, PixelSnapping::NEVER, true);
        picture.setX(20);
        picture.setY(17);
        picture.setScaleX(scale);
        picture.setScaleY(scale * 0.8);
        Frame ours(true), sdls(false);
        ours.draw(picture);
        // At scale 5 the scan below takes x = 25, 28, … 94 and y = 22, 25, … 76, one scaled source
        // pixel in from each edge; ASSERT stops the test at its first mismatch rather than
        // flooding the log.
        sdls.draw(picture);
        // Away from the edges, where the two clamp differently.
        for (int y = 17 + int(scale); y < 17 + int(scale * 0.8 * 15); y += 3)
            for (int x = 20 + int(scale); x < 20 + int(scale * 15); x += 3)
                ASSERT_TRUE(nearPixel(ours.pixel(x, y), sdls.pixel(x, y), 4))
                    << "scale " << scale << " at " << x << "," << y;
    }
}

TEST(SoftwareRaster, WithoutTheSurfaceMirrorsAreFlippedCopiesAndTurnsGeometry) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    for (const double rotation : {0.0, 90.0}) {
        Bitmap picture(quarters());
        picture.setX(100);
        picture.setY(100);
        picture.setScaleX(-1);
        picture.setRotation(rotation);
        Frame sdls(false);
        sdls.draw(picture);
        EXPECT_EQ(sdls.stats().copies, rotation == 0 ? 1 : 0);
        EXPECT_EQ(sdls.stats().geometry, rotation == 0 ? 0 : 1);
    }
}

// Unscaled, unturned pictures count as copies even when drawn straight into the surface, and they
// must land on the same pixels as SDL's copy for whole, fractional and negative positions.
TEST(SoftwareRaster, SmallPlainCopiesLandWhereSdlCopiesThem) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    struct Case {
        double x, y;
        PixelSnapping snapping;
        BlendMode blend;
    };
    // Whole and part pixels on both sides of zero, snapped and not, blended and added.
    const Case cases[] = {
        {100, 100, PixelSnapping::NEVER, BlendMode::NORMAL},
        {100.6, 99.4, PixelSnapping::NEVER, BlendMode::NORMAL},
        {100.6, 99.4, PixelSnapping::ALWAYS, BlendMode::NORMAL},
        {-10.7, -20.2, PixelSnapping::NEVER, BlendMode::NORMAL},
        {-10.5, 170.5, PixelSnapping::ALWAYS, BlendMode::NORMAL},
        {175.3, 30.9, PixelSnapping::AUTO, BlendMode::ADD},
    };
    for (const Case& c : cases) {
        Bitmap picture(quarters(), c.snapping);
        picture.setX(c.x);
        picture.setY(c.y);
        picture.setBlendMode(c.blend);
        Frame ours(true), sdls(false);
        ours.draw(picture);
        sdls.draw(picture);
        // The scan starts from int(), which truncates toward zero. At x = -10.7 it covers columns
        // 0..32 while the picture spans -10.7..29.3. At 175.3 it stops at column 199, with the
        // picture running off the frame.
        EXPECT_EQ(ours.stats().copies, 1) << c.x << "," << c.y;
        // Every pixel the picture may touch and a rim around it: a pixel out of place shows
        // as a wrong quarter's colour or as the grey background.
        for (int y = std::max(0, int(c.y) - 2); y < std::min(200, int(c.y) + 43); ++y)
            for (int x = std::max(0, int(c.x) - 2); x < std::min(200, int(c.x) + 43); ++x)
                ASSERT_TRUE(nearPixel(ours.pixel(x, y), sdls.pixel(x, y), 2))
                    << c.x << "," << c.y << " at " << x << "," << y;
    }
}

// The straight path's raster draws have to keep their place among SDL's geometry: a later triangle
// covers an earlier square, and a later square covers the triangle.
TEST(SoftwareRaster, DrawingQueuedForTheSurfaceKeepsItsPlaceAmongSdlsDrawing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // A turned red square (ours), a blue triangle (SDL's geometry), a turned green square (ours),
    // each partly over the one before.
    Sprite scene;
    auto turned = [&](uint32_t argb, double x, double y) {
        // Each 60 x 60 square turns 90 degrees about its own origin at (x, y). That puts the first
        // over x 40..100, y 20..80 and the second over x 100..160, y 100..160.
        auto square = scene.addChild(std::make_shared<Bitmap>(solid(60, 60, argb)));
        square->setRotation(90);
        square->setX(x);
        square->setY(y);
    };
    turned(0xffff0000, 100, 20);
    auto triangle = scene.addChild(std::make_shared<Shape>());
    // The fill names no alpha, yet the triangle is expected opaque; it covers x >= 60, y >= 50, x
    // + y <= 240.
    triangle->graphics().beginFill(0x0000ff);
    triangle->graphics().moveTo(60, 50);
    triangle->graphics().lineTo(190, 50);
    triangle->graphics().lineTo(60, 180);
    triangle->graphics().endFill();
    turned(0xff00ff00, 160, 100);
    Frame ours(true);
    ours.draw(scene);
    EXPECT_EQ(ours.stats().raster, 2);
    EXPECT_EQ(ours.stats().geometry, 1);
    // (70, 30) lies above the triangle; (70, 60) is in the red square and the later triangle;
    // (110, 110) is in the triangle and the later green square; (90, 110) is left of that square;
    // (150, 150) has x + y = 300, past the triangle. Exact values hold because every colour is
    // opaque.
    EXPECT_EQ(ours.pixel(70, 30), 0xffff0000u);
    EXPECT_EQ(ours.pixel(70, 60), 0xff0000ffu);
    EXPECT_EQ(ours.pixel(110, 110), 0xff00ff00u);
    EXPECT_EQ(ours.pixel(90, 110), 0xff0000ffu);
    EXPECT_EQ(ours.pixel(150, 150), 0xff00ff00u);
}

TEST(SoftwareRaster, HugeZoomDrawsOnlyWhatIsInView) {
    // A picture grown ten thousand times: only the frame's pixels are visited.
    SDL_Surface* source = pixels::duplicate(quarters()->surface());
    pixels::premultiply(source);
    SDL_Surface* target = pixels::newSurface(100, 100);
    SoftwareRaster::Transformed t;
    t.source = source;
    t.sourceRect = {0, 0, 40, 40};
    // The quarters meet at (20, 20), drawn at (50, 50).
    t.toTarget = Matrix{10000, 0, 0, 10000, -199950, -199950};
    t.clip = {0, 0, 100, 100};
    // Target pixel x maps back to source (x + 199950) / 10000: pixel 0 reads near 19.995, in the
    // red quarter, and pixel 99 near 20.005, in the green one. The returned count is just the 100
    // x 100 clip, although the grown picture is 400000 pixels across.
    EXPECT_EQ(SoftwareRaster::drawTransformed(t, target), 100 * 100);
    const auto* p = static_cast<const uint32_t*>(target->pixels);
    EXPECT_EQ(p[0], 0xffff0000u);
    EXPECT_EQ(p[99], 0xff00ff00u);
    EXPECT_EQ(p[99 * 100], 0xff0000ffu);
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
}

TEST(SoftwareRaster, TranslucentFillBlendsEveryChannelRoundedAsSdlDoes) {
    // Odd widths and every kind of background, so that each way through the blend is used.
    SDL_Surface* target = pixels::newSurface(37, 9);
    auto* p = static_cast<uint32_t*>(target->pixels);
    for (int i = 0; i < 37 * 9; ++i)
        p[i] = 0xff000000u | uint32_t(i * 7 % 256) << 16 | uint32_t(i * 13 % 256) << 8 |
               uint32_t(i * 29 % 256);
    std::vector<uint32_t> before(p, p + 37 * 9);
    const SDL_Color colour{200, 100, 50, 77};
    SoftwareRaster::blendFill(target, {0, 0, 37, 9}, colour);
    // Each channel's fill share and kept background are rounded apart and then added, with alpha
    // forced to 0xff. Red 200 over 100 is round(60.39) + round(69.80) = 130, and the sum never
    // exceeds 77 + 178 = 255.
    const auto blend = [&](uint32_t dst, int shift, int src) {
        const long kept = std::lround(double((dst >> shift) & 0xff) * (255 - colour.a) / 255);
        return uint32_t(std::lround(double(src) * colour.a / 255) + kept);
    };
    for (int i = 0; i < 37 * 9; ++i) {
        const uint32_t expected = 0xff000000u | blend(before[i], 16, colour.r) << 16 |
                                  blend(before[i], 8, colour.g) << 8 |
                                  blend(before[i], 0, colour.b);
        ASSERT_EQ(p[i], expected) << i;
    }
    SDL_FreeSurface(target);
}

TEST(SoftwareRaster, PicturesOfMixedAlphaBlendEveryPixelOnItsOwn) {
    SDL_Surface* source = pixels::newSurface(37, 9);
    SDL_Surface* target = pixels::newSurface(37, 9);
    auto* s = static_cast<uint32_t*>(source->pixels);
    auto* p = static_cast<uint32_t*>(target->pixels);
    // Every alpha from 0 to 255 appears, since 37 is odd and there are 333 pixels. Premultiplying
    // then keeps each colour byte at most its alpha.
    for (int i = 0; i < 37 * 9; ++i) {
        s[i] = uint32_t(i * 37 % 256) << 24 | uint32_t(i * 11 % 256) << 16 |
               uint32_t(i * 5 % 256) << 8 | uint32_t(i * 3 % 256);
        p[i] = 0xff000000u | uint32_t(i * 7 % 256) << 16 | uint32_t(i * 13 % 256) << 8 |
               uint32_t(i * 29 % 256);
    }
    pixels::premultiply(source);
    std::vector<uint32_t> before(p, p + 37 * 9);
    SoftwareRaster::Transformed t;
    t.source = source;
    t.sourceRect = {0, 0, 37, 9};
    t.clip = {0, 0, 37, 9};
    EXPECT_EQ(SoftwareRaster::drawTransformed(t, target), 37 * 9);
    for (int i = 0; i < 37 * 9; ++i) {
        // Source-over with premultiplied pixels, alpha byte included: each byte is the source byte
        // plus the target byte scaled by 255 - source alpha, rounded. At alpha 128 over an opaque
        // target, the alpha byte is 128 + round(255 * 127 / 255) = 255.
        const uint32_t keep = 255 - (s[i] >> 24);
        uint32_t expected = 0;
        for (const int shift : {0, 8, 16, 24}) {
            const uint32_t kept =
                uint32_t(std::lround(double((before[i] >> shift) & 0xff) * keep / 255));
            expected |= (((s[i] >> shift) & 0xff) + kept) << shift;
        }
        ASSERT_EQ(p[i], expected) << i;
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}

TEST(SoftwareRaster, TranslucentFillBlendsOverTheFrame) {
    SDL_Surface* target = pixels::newSurface(10, 10);
    SDL_FillRect(target, nullptr, 0xff000000);
    // Starting at x = -5, the rectangle fills only columns 0..4 of rows 2..4. White at alpha 128
    // over black gives 255 * 128 / 255 = 128 in each colour channel, and column 5 and row 5 stay
    // black.
    SoftwareRaster::blendFill(target, {-5, 2, 10, 3}, SDL_Color{255, 255, 255, 128});
    const auto* p = static_cast<const uint32_t*>(target->pixels);
    EXPECT_TRUE(nearPixel(p[2 * 10 + 0], 0xff808080u, 1));
    EXPECT_TRUE(nearPixel(p[4 * 10 + 4], 0xff808080u, 1));
    EXPECT_EQ(p[4 * 10 + 5], 0xff000000u);
    EXPECT_EQ(p[5 * 10 + 0], 0xff000000u);
    SDL_FreeSurface(target);
}

}  // namespace
