// A perspective scene of ten logo-sized picture layers, flown towards as the logo screen flies
// (the camera from depth 0 to 3000 and back), drawn headless by the software renderer at
// 1280x800: one iteration moves the camera, updates the scene and draws the frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "effects/ThreeDeeScene.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Headless.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace {

constexpr int LAYERS = 10;
constexpr double NEAREST = 7500;
constexpr double SPACING = 500;
constexpr double FLIGHT = 3000;
// The logo screen's two seconds of flight at 60 frames a second.
constexpr double CAMERA_STEP = FLIGHT / 120;

// A picture with a soft transparent rim, like a logo or a title drawn into a bitmap.
platform::BitmapDataPtr layerPicture(int w, int h, uint32_t rgb) {
    auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const uint32_t a = edge >= 8 ? 255u : uint32_t(30 * (edge + 1));
            const uint32_t stripe = (x / 40 + y / 40) % 2 ? 0x202020u : 0;
            picture->setPixel32(x, y, a << 24 | ((rgb + stripe) & 0xffffff));
        }
    return picture;
}

void BM_ThreeDeeSceneFrame(benchmark::State& state) {
    platform::Headless h;
    auto scene = h.root().addChild(std::make_shared<ThreeDeeScene>(640, 400, 0));
    // Farthest first; each drawn 540 pixels wide from the camera's start.
    for (int i = LAYERS - 1; i >= 0; --i) {
        const double z = NEAREST + SPACING * i;
        auto bitmap = std::make_shared<platform::Bitmap>(
            layerPicture(540, 180, 0x305070u + uint32_t(i) * 0x0c0a08u),
            platform::PixelSnapping::AUTO, true);
        scene->addBitmapLayer(bitmap, 640 + (i % 3 - 1) * 240, 400 + (i % 4) * 110 - 165, z, z,
                              540);
    }
    double direction = 1;
    for (auto _ : state) {
        scene->cz += direction * CAMERA_STEP;
        if (scene->cz >= FLIGHT || scene->cz <= 0) direction = -direction;
        scene->update();
        h.render();
    }
    const platform::Renderer::Stats& s = h.renderer().stats();
    state.counters["copies"] = s.copies;
    state.counters["geometry"] = s.geometry;
    h.reset();
}

}  // namespace

BENCHMARK(BM_ThreeDeeSceneFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
