/*
 * Shows a centred "Loading" text and, while it is active, rewrites it on every frame with the
 * whole percentage the asset manager reports. The frame listener is added on activation and
 * removed on deactivation, and frameListener_ 0 means none is attached, so activating twice never
 * adds a second listener.
 */
#include "screens/ModeLoading.h"

#include <cmath>
#include <string>

#include "app/WrenfoldApp.h"
#include "framework/AssetManager.h"

namespace {

constexpr double CANVAS_WIDTH = 1280;
constexpr double CANVAS_HEIGHT = 800;
constexpr double TEXT_SIZE = 36;

}  // namespace

const std::shared_ptr<ModeLoading>& ModeLoading::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeLoading>(std::make_shared<ModeLoading>());
    return *instance;
}

void ModeLoading::setup() {
    tf = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::handFont;
    format.size = TEXT_SIZE;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::CENTER;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setX(0);
    // A text box as wide as the canvas keeps the centred text in the middle; its top sits 20 above
    // the vertical midpoint.
    tf->setY(CANVAS_HEIGHT * 0.5 - 20);
    tf->setText("Loading");
    tf->setBoxWidth(CANVAS_WIDTH);
    // The height is taken from the text after it is set, with 20 to spare.
    tf->setBoxHeight(tf->textHeight() + 20);
    tf->setMouseEnabled(false);
    addChild(tf);
}

void ModeLoading::activated() {
    // Clears any percentage left over from an earlier showing.
    tf->setText("Loading");
    if (frameListener_ == 0) {
        frameListener_ = addEventListener(platform::Event::ENTER_FRAME,
                                          [this](platform::Event&) { enterFrame(); });
    }
}

void ModeLoading::deactivated() {
    if (frameListener_ != 0) removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void ModeLoading::enterFrame() {
    // Truncated, so a fraction of 0.456 shows "Loading: 45%". At 0 the plain "Loading" stays.
    const double percent = std::trunc(velm::AssetManager::getInstance().getFractionLoaded() * 100);
    if (percent > 0) tf->setText("Loading: " + std::to_string(static_cast<int>(percent)) + "%");
}
