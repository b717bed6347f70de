#include "app/WrenfoldApp.h"

#include <stdexcept>

#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace {

constexpr double FRAME_BAND = 75;

// Covers the 75 pixels around the canvas, so nothing drawn just outside it shows in a window
// larger than the canvas. The top and bottom bands reach over the corners.
std::shared_ptr<platform::Sprite> makeCanvasFrame(double width, double height) {
    auto frame = std::make_shared<platform::Sprite>();
    platform::Graphics& g = frame->graphics();
    g.beginFill(0x000000);
    g.drawRect(-FRAME_BAND, -FRAME_BAND, width + 2 * FRAME_BAND, FRAME_BAND);
    g.drawRect(-FRAME_BAND, 0, FRAME_BAND, height);
    g.drawRect(width, 0, FRAME_BAND, height);
    g.drawRect(-FRAME_BAND, height, width + 2 * FRAME_BAND, FRAME_BAND);
    g.endFill();
    return frame;
}

}  // namespace

WrenfoldApp::WrenfoldApp() {
    appName = "WrenfoldSundercove";
    appVersion = "1.0";
    initialMode = "logo";
}

std::shared_ptr<WrenfoldApp> WrenfoldApp::getInstance() {
    // Never destroyed: the application object lives until the process ends.
    static auto* instance = new std::shared_ptr<WrenfoldApp>(std::make_shared<WrenfoldApp>());
    return *instance;
}

void WrenfoldApp::main() {
    platform::Stage* stage = platform::Stage::current();
    if (!stage) throw std::runtime_error("The game started before its window existed");
    const std::shared_ptr<platform::Sprite>& root = stage->root();
    // On the stage at once: the whole framework start-up runs inside this call.
    root->addChild(getInstance());
    root->addChild(makeCanvasFrame(stage->canvasWidth(), stage->canvasHeight()));
}
