// A reference frame like the level screen, drawn headless by the software renderer at 1280x800.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Headless.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

// A picture with a soft transparent rim, as drawn sprites have.
BitmapDataPtr picture(int w, int h, uint32_t rgb, std::mt19937& rng) {
    auto d = std::make_shared<BitmapData>(w, h, true, 0);
    std::uniform_int_distribution<int> noise(0, 40);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest border. Pixels three or more in are opaque, and the rim
            // fades in steps: edges 0, 1 and 2 get alpha 60, 120 and 180.
            int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            uint32_t a = edge >= 3 ? 255u : uint32_t(60 * (edge + 1));
            // The noise is added to the packed colour as a whole and then masked to 24 bits, so a
            // carry can reach the next channel; for example, 0x3060a0 + 40 gives 0x3060c8.
            uint32_t c = (rgb + uint32_t(noise(rng))) & 0xffffff;
            d->setPixel32(x, y, a << 24 | c);
        }
    }
    return d;
}

std::shared_ptr<TextField> label(const std::string& text, double x, double y) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = 26;
    f.color = 0xffffff;
    tf->setDefaultTextFormat(f);
    tf->setAutoSize(TextAutoSize::LEFT);
    tf->setSelectable(false);
    tf->setText(text);
    tf->setX(x);
    tf->setY(y);
    return tf;
}

struct LevelScene {
    explicit LevelScene(Headless& h, bool mirroredEntities) {
        std::mt19937 rng(7);
        Sprite& root = h.root();
        auto background = std::make_shared<BitmapData>(1280, 800, false, 0xff203040);
        // Every 8 rows, a 4-row stripe is painted over the opaque fill.
        for (int y = 0; y < 800; y += 8)
            background->fillRect({0, double(y), 1280, 4}, 0xff283848);
        root.addChild(std::make_shared<Bitmap>(background));

        std::vector<BitmapDataPtr> tiles;
        for (int i = 0; i < 4; ++i)
            tiles.push_back(picture(90, 97, 0x806040u + uint32_t(i) * 0x101010u, rng));
        auto board = root.addChild(std::make_shared<Sprite>());
        // The 10 by 7 grid of 90-pixel cells spans 900 by 630, so it ends at x 1227 and y 750,
        // inside the 1280x800 canvas.
        board->setX(327);
        board->setY(120);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 10; ++c) {
                auto b = board->addChild(std::make_shared<Bitmap>(tiles[size_t(r * 10 + c) % 4]));
                b->setX(90 * c);
                b->setY(90 * r);
            }
        auto entitySheet = picture(108, 216, 0x3060a0, rng);
        for (int i = 0; i < 10; ++i) {
            auto e =
                board->addChild(std::make_shared<Bitmap>(entitySheet, PixelSnapping::AUTO, true));
            // The sheet is 108 wide. Unmirrored at 90i - 9, it covers 90i - 9 to 90i + 99. With
            // scaleX -1 it extends left from 90i + 99, so it covers the same span and only the
            // flip differs.
            e->setX(90 * i + (mirroredEntities ? 99 : -9));
            e->setY(90 * (i % 7) - 130);
            if (mirroredEntities) e->setScaleX(-1);
        }
        auto small = picture(10, 10, 0xffe080, rng);
        auto large = picture(20, 20, 0xa0c0ff, rng);
        std::uniform_real_distribution<double> px(0, 1280), py(0, 800), alpha(0.2, 1),
            scale(0.5, 1.5);
        for (int i = 0; i < 300; ++i) {
            // Odd indices take the small picture and even ones the large, so the 300 particles
            // split evenly.
            auto p = root.addChild(
                std::make_shared<Bitmap>(i % 2 ? small : large, PixelSnapping::AUTO, true));
            p->setX(px(rng));
            p->setY(py(rng));
            p->setAlpha(alpha(rng));
            double s = scale(rng);
            p->setScaleX(s);
            p->setScaleY(s);
        }
        for (int i = 0; i < 10; ++i)
            root.addChild(label("Text field number " + std::to_string(i), 20, 20 + 60.0 * i));
        GlowFilter glow;
        glow.color = 0x000000;
        glow.blurX = glow.blurY = 4;
        glow.quality = 2;
        for (int i = 0; i < 2; ++i) {
            // The two outlined labels sit at y 680 and 730 and carry the glow, so the filter pass
            // is part of every frame.
            auto t = root.addChild(label(i ? "Level 12" : "Sparks: 3", 930, 680 + 50.0 * i));
            t->setFilters({glow});
        }
    }
};

void renderFrame(benchmark::State& state, bool mirrored) {
    Headless h;
    LevelScene scene(h, mirrored);
    h.render();  // uploads and bakes happen once, before timing
    for (auto _ : state)
        h.render();
    const Renderer::Stats& s = h.renderer().stats();
    state.counters["copies"] = s.copies;
    state.counters["geometry"] = s.geometry;
    state.counters["baked"] = s.baked;
    h.reset();
}

void BM_RenderLevelFrame(benchmark::State& state) {
    renderFrame(state, false);
}
// This is the same scene with the ten entities flipped, for comparison with BM_RenderLevelFrame.
void BM_RenderLevelFrameMirrored(benchmark::State& state) {
    renderFrame(state, true);
}

}  // namespace

// Seven repetitions are run and reported only as aggregates, on the process's CPU time.
BENCHMARK(BM_RenderLevelFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderLevelFrameMirrored)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
