// Effects drawn headless at chosen steps, read at chosen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EffectsFixture.h"
#include "effects/AscendEffect.h"
#include "effects/AscendEffectFinal.h"
#include "effects/BreakTileEffect.h"
#include "effects/CloudEffectBottom.h"
#include "effects/ExitParticleEffect.h"
#include "effects/FinalEffect.h"
#include "effects/LightBeamEffect.h"
#include "effects/OrbEffect.h"
#include "effects/OrbTransferEffect.h"
#include "effects/SmallClouds.h"
#include "effects/VuzeveBeyondEffectNew.h"
#include "platform/Bitmap.h"
#include "platform/Headless.h"

namespace {

constexpr uint32_t BLUE = 0xff0000ff;
constexpr uint32_t BROWN = 0xff804000;
constexpr uint32_t GRAY = 0xff808080;
constexpr uint32_t GREEN = 0xff00ff00;
constexpr uint32_t RED = 0xffff0000;
constexpr uint32_t MAGENTA = 0xffff00ff;
constexpr uint32_t WHITE = 0xffffffff;

int red(uint32_t p) {
    return int((p >> 16) & 0xff);
}
int green(uint32_t p) {
    return int((p >> 8) & 0xff);
}
int blue(uint32_t p) {
    return int(p & 0xff);
}
bool lit(uint32_t p) {
    return red(p) + green(p) + blue(p) > 0;
}

class EffectPictures : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(h.ok());
    }

    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> effect) {
        return h.root().addChild(std::move(effect));
    }

    // Calls check on every pixel of the box; counts the lit ones.
    int scan(int x0, int y0, int x1, int y1, const std::function<void(int, int, uint32_t)>& check) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = h.pixel(x, y);
                if (!lit(p)) continue;
                ++count;
                check(x, y, p);
            }
        return count;
    }
    int litIn(int x0, int y0, int x1, int y1) {
        return scan(x0, y0, x1, y1, [](int, int, uint32_t) {});
    }

    // A transparent picture of w x h with one cell of the given size filled.
    static platform::BitmapDataPtr sheetWithCell(int w, int h, const platform::Rectangle& cell,
                                                 uint32_t colour) {
        auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
        picture->fillRect(cell, colour);
        return picture;
    }

    platform::Headless h;
};

TEST_F(EffectPictures, DebrisOfBothColoursSplitsDiagonallyAndFallsAway) {
    providePicture("particle.png", cellsPicture(20, 20, {BLUE, BROWN, GRAY}));
    auto effect = show(std::make_shared<BreakTileEffect>(300, 300, 2));
    effect->tick();
    h.render();
    int brown = 0, blues = 0;
    // Pieces are 20 pixels from their place, which lies within 50 of the centre.
    const int drawn = scan(240, 240, 380, 380, [&](int x, int y, uint32_t p) {
        const int along = (x - 300) + (y - 300);
        if (along < -40) {
            EXPECT_GT(red(p), blue(p)) << x << "," << y;
            ++brown;
        }
        if (along > 80) {
            EXPECT_GT(blue(p), red(p)) << x << "," << y;
            ++blues;
        }
    });
    EXPECT_GT(brown, 0);
    EXPECT_GT(blues, 0);
    EXPECT_EQ(litIn(0, 0, 1280, 800), drawn);
    EXPECT_EQ(litIn(250, 250, 370, 370), drawn);

    // At most 119 steps: then nothing is left.
    steps(*effect, 119);
    h.render();
    EXPECT_EQ(litIn(200, 200, 400, 700), 0);
}

TEST_F(EffectPictures, ExitStarsCircleTheirCentreAndVanishWhenSwitchedOff) {
    providePicture("ascendparticle.png", cellsPicture(10, 10, {WHITE, GREEN}));
    auto effect = show(std::make_shared<ExitParticleEffect>(640, 400));
    steps(*effect, 8);
    h.render();
    // The white mote, 10 pixels across, centred on circles of radius 16 to 58.
    const int drawn = scan(560, 320, 720, 480, [&](int x, int y, uint32_t p) {
        const double r = std::hypot(x - 640 + 0.5, y - 400 + 0.5);
        EXPECT_GT(r, 16 - 5 * std::sqrt(2)) << x << "," << y;
        EXPECT_LT(r, 58 + 5 * std::sqrt(2)) << x << "," << y;
        EXPECT_EQ(red(p), green(p)) << x << "," << y;
    });
    EXPECT_GT(drawn, 80);
    effect->setEnabled(false);
    h.render();
    EXPECT_EQ(litIn(560, 320, 720, 480), 0);
}

TEST_F(EffectPictures, BeamSparksFillTheBandTowardsTheBeam) {
    providePicture("ascendparticle.png", cellsPicture(10, 10, {WHITE, GREEN}));
    // Two squares to the right: sparks over 2.7 squares (243 pixels) from the bomb.
    auto effect = show(std::make_shared<LightBeamEffect>(200, 400, 1, 0, 2));
    steps(*effect, 12);
    h.render();
    const int inBand = litIn(150, 350, 500, 460);
    EXPECT_GT(inBand, 0);
    EXPECT_EQ(litIn(0, 0, 1280, 800), inBand);
    // The far half of the beam has sparks too.
    EXPECT_GT(litIn(330, 350, 500, 460), 0);
}

TEST_F(EffectPictures, FinalAscentMotesRestOnARingAtTheirTurn) {
    providePicture("ascendparticle.png", cellsPicture(10, 10, {WHITE, GREEN}));
    auto effect = show(std::make_shared<AscendEffectFinal>(640, 400));
    steps(*effect, 41);
    h.render();
    // The first eight motes rest 205 pixels out; later ones are still on their way out.
    int outer = 0;
    scan(400, 160, 880, 640, [&](int x, int y, uint32_t) {
        const double r = std::hypot(x - 640, y - 400);
        EXPECT_LT(r, 220) << x << "," << y;
        if (r > 195) ++outer;
    });
    EXPECT_GT(outer, 0);
}

TEST_F(EffectPictures, BurstsStayWithinTheirReachAndEnd) {
    providePicture("ascendparticle.png", cellsPicture(10, 10, {WHITE, GREEN}));
    providePicture("endbeam.png", std::make_shared<platform::BitmapData>(320, 48, true, WHITE));
    struct Case {
        const char* what;
        std::shared_ptr<velm::ParticleSystem> effect;
        int steps;
        // Every lit pixel lies within this box of the effect's place.
        int left, top, right, bottom;
        // Steps after which nothing is left.
        int lifetime;
    };
    // Ascent: motes start within 80 of the centre and, after 30 steps, have risen up to 79 and
    // drifted up to 30 sideways. Transfer: 3 sideways and 1.5 down a step at most. Closing
    // light: beams turn about the centre, at most 0.75 x 320 long.
    const Case cases[] = {
        {"ascent", std::make_shared<AscendEffect>(640, 600), 30, -110, -160, 120, 100, 400},
        {"transfer", std::make_shared<OrbTransferEffect>(640, 400), 10, -31, -16, 41, 26, 310},
        {"closing light", std::make_shared<FinalEffect>(640, 400), 1, -250, -250, 250, 250, 560},
    };
    for (const Case& c : cases) {
        show(c.effect);
        steps(*c.effect, c.steps);
        h.render();
        const int x = int(c.effect->x()), y = int(c.effect->y());
        const int inBox = litIn(x + c.left, y + c.top, x + c.right, y + c.bottom);
        EXPECT_GT(inBox, 0) << c.what;
        EXPECT_EQ(litIn(0, 0, 1280, 800), inBox) << c.what;
        steps(*c.effect, c.lifetime);
        EXPECT_TRUE(c.effect->done) << c.what;
        h.render();
        EXPECT_EQ(litIn(0, 0, 1280, 800), 0) << c.what;
        h.root().removeChild(c.effect.get());
    }
}

TEST_F(EffectPictures, OrbPassesInFrontOfTheCharacterAndBehindIt) {
    // The orb: a green square in the middle of its cell, the reflection blue.
    auto orbs = std::make_shared<platform::BitmapData>(241, 120, true, 0);
    orbs->fillRect({40, 40, 40, 40}, GREEN);
    orbs->fillRect({161, 40, 40, 40}, BLUE);
    providePicture("pellet-animation.png", orbs);
    auto character = show(std::make_shared<platform::Sprite>());
    character->setX(640);
    character->setY(400);
    character->addChild(std::make_shared<platform::Sprite>());
    auto picture = character->addChild(std::make_shared<platform::Bitmap>(
        std::make_shared<platform::BitmapData>(120, 200, true, RED)));
    picture->setX(-60);
    picture->setY(-200);
    auto orb = character->addChild(std::make_shared<OrbEffect>());

    // Before the first tick the reflection stands 8 pixels below the orb and peeps out; both
    // are drawn at alpha 0.9 over the character.
    h.render();
    EXPECT_GT(green(h.pixel(640, 340)), 220);
    EXPECT_LT(red(h.pixel(640, 340)), 10);
    EXPECT_GT(blue(h.pixel(640, 364)), 220);
    EXPECT_LT(red(h.pixel(640, 364)), 30);

    orb->tick();
    h.render();
    // In front: the orb's middle at (sin(0.07) x 40, cos(0.07) x 8 - 60) from the feet, the
    // reflection under it.
    const int x = 640 + int(std::sin(0.07) * 40);
    const int y = 400 + int(std::cos(0.07) * 8) - 60;
    EXPECT_GT(green(h.pixel(x, y)), 200);
    EXPECT_EQ(h.pixel(x, y + 25), RED);

    // Half a turn later it is behind the character: the picture hides it.
    for (int step = 0; step < 44; ++step)
        orb->tick();
    ASSERT_FALSE(orb->inFront);
    h.render();
    const int bx = 640 + int(std::sin(orb->phase) * 40);
    const int by = 400 + int(std::cos(orb->phase) * 8) - 60;
    EXPECT_EQ(h.pixel(bx, by), RED);
}

// A bottom cover of the board on the canvas's centre, with a head of two colours and nothing else
// visible.
class CloudPictures : public EffectPictures {
  protected:
    void SetUp() override {
        EffectPictures::SetUp();
        const auto clear = std::make_shared<platform::BitmapData>(1280, 800, true, 0);
        providePicture("black-cloud-cover.png", clear);
        auto heads = std::make_shared<platform::BitmapData>(270, 521, true, 0);
        heads->fillRect({0, 0, 270, 260}, GREEN);
        heads->fillRect({0, 261, 270, 260}, MAGENTA);
        providePicture("black-cloud-head.png", heads);
    }

    void provideCloud(uint32_t colour) {
        providePicture("tiles.png",
                       sheetWithCell(727, 391, {3 * 91 + 20, 2 * 98 + 20, 50, 57}, colour));
    }
};

TEST_F(CloudPictures, HeadShowsItsHurtFrameWhileHurt) {
    provideCloud(0);
    auto cover = show(std::make_shared<CloudEffectBottom>(640, 400));
    cover->setX(640);
    cover->setY(400);
    cover->tick();
    h.render();
    // The head turns about its pivot, drawn at (300, 100) on the canvas.
    uint32_t p = h.pixel(300, 100);
    EXPECT_NEAR(green(p), 0.8 * 255, 2);
    EXPECT_EQ(red(p), 0);

    cover->hurt();
    cover->tick();
    h.render();
    p = h.pixel(300, 100);
    EXPECT_GT(red(p), 150);
    EXPECT_EQ(red(p), blue(p));

    for (int step = 0; step < 60; ++step)
        cover->tick();
    h.render();
    p = h.pixel(300, 100);
    EXPECT_NEAR(green(p), 0.8 * 255, 2);
}

TEST_F(CloudPictures, SmallCloudsLineTheBoardsBorderAndLeaveItsMiddleClear) {
    provideCloud(WHITE);
    auto heads = std::make_shared<platform::BitmapData>(270, 521, true, 0);
    providePicture("black-cloud-head.png", heads);
    auto cover = show(std::make_shared<CloudEffectBottom>(640, 400));
    cover->setX(640);
    cover->setY(400);
    show(cover->rings);
    cover->smallCloudsTop->tick();
    cover->smallCloudsBottom->tick();
    h.render();
    // The board area spans 190..1090 and 60.5..739.5 on the canvas.
    EXPECT_EQ(litIn(340, 220, 940, 580), 0);
    struct Edge {
        int x;
        int y;
    };
    for (const Edge& e : {Edge{190, 400}, Edge{640, 60}, Edge{1090, 400}, Edge{640, 720}})
        EXPECT_GT(litIn(e.x - 60, e.y - 60, e.x + 60, e.y + 60), 0) << e.x << "," << e.y;
}

TEST_F(EffectPictures, VuzevesCloudsFormTheSamePictureEveryTime) {
    // A cloud cell in two colours, so that turns show.
    auto tiles = sheetWithCell(727, 391, {3 * 91 + 10, 2 * 98 + 10, 70, 40}, WHITE);
    tiles->fillRect({3 * 91 + 10, 2 * 98 + 50, 70, 37}, BLUE);
    providePicture("tiles.png", tiles);
    std::vector<uint32_t> pictures[2];
    for (auto& picture : pictures) {
        auto effect = show(std::make_shared<VuzeveBeyondEffectNew>(640, 400, true));
        steps(*effect, 90);
        h.render();
        for (int y = 250; y < 550; y += 3)
            for (int x = 450; x < 830; x += 3)
                picture.push_back(h.pixel(x, y));
        h.root().removeChild(effect.get());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_GT(std::count_if(pictures[0].begin(), pictures[0].end(), lit), 500);
}

}  // namespace
