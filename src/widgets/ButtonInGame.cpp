/*
 * Makes a positioned image button from a two-by-two sprite sheet. The four cells become frames 0
 * to 3, and each mode maps the button states onto two of them.
 */
#include "widgets/ButtonInGame.h"

#include <memory>
#include <vector>

#include "framework/SpriteSheet.h"

namespace {

std::shared_ptr<velm::BitmapAnimation> sheetFrames(const std::string& file) {
    const int size = ButtonInGame::cellSize(file);
    velm::SpriteSheet sheet(file, size, size, 1);
    std::vector<platform::BitmapDataPtr> frames{sheet.tile(0, 0), sheet.tile(0, 1),
                                                sheet.tile(1, 0), sheet.tile(1, 1)};
    // The file name is also given as the animation's name.
    return std::make_shared<velm::BitmapAnimation>(std::move(frames), file);
}

}  // namespace

int ButtonInGame::cellSize(const std::string& file) {
    return file == "button-reload.png" ? 85 : 100;
}

ButtonInGame::ButtonInGame(const std::string& file, int x, int y, std::function<void()> action)
    : Button(sheetFrames(file)) {
    setX(x);
    setY(y);
    // Replaces the do-nothing onpress set in ButtonSprite.
    onpress = std::move(action);
    // Lists are indexed by state (normal, highlight, pressed, disabled). Mode 0 uses frames 0 and
    // 1, mode 1 uses frames 2 and 3. Disabled looks like normal, and pressed like highlighted.
    modes = {{0, 1, 1, 0}, {2, 3, 3, 2}};
}
