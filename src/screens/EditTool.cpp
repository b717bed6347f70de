/*
 * Every palette icon starts here: it sits at the same starting spot with a one-frame picture, a
 * press reports the tool's palette index to the editor, and selecting it draws or wipes a white
 * outline in the icon's own graphics. place does nothing at this level, so the derived tools
 * supply what a square receives. setScale has to run before iconWidth reports the scaled width.
 */
#include "screens/EditTool.h"

#include <utility>
#include <vector>

#include "screens/PuzzleEditor.h"

namespace {

constexpr double START_X = 110;
constexpr double START_Y = 710;
// The selection frame, in the tool's own coordinates.
constexpr double FRAME_LEFT = -2;
constexpr double FRAME_TOP = -2;
constexpr double FRAME_RIGHT = 51;
constexpr double FRAME_BOTTOM = 56;

}  // namespace

EditTool::EditTool(std::shared_ptr<velm::BitmapAnimation> icon) : Button(std::move(icon)) {
    setX(START_X);
    setY(START_Y);
    // Every state shows the one picture.
    modes = {{0, 0, 0, 0}};
    setMode(0);
    // The lambda reads toolNumber when the press happens, not when the tool is built, so it
    // reports whatever index the palette assigned afterwards.
    onpress = [this] { PuzzleEditor::getInstance().setEditSelectedTool(toolNumber); };
    nodelay = true;
    setName("EditTool");
}

std::shared_ptr<velm::BitmapAnimation> EditTool::icon(platform::BitmapDataPtr picture) {
    return std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{std::move(picture)}, "EditTool");
}

void EditTool::place(Square&) {}

void EditTool::setSelected(bool selected) {
    platform::Graphics& g = graphics();
    // Clearing first means a deselect leaves no frame, and a repeated select never stacks a second
    // outline over the first.
    g.clear();
    if (!selected) return;
    g.lineStyle(1, 0xFFFFFF);
    g.moveTo(FRAME_LEFT, FRAME_TOP);
    g.lineTo(FRAME_RIGHT, FRAME_TOP);
    g.lineTo(FRAME_RIGHT, FRAME_BOTTOM);
    g.lineTo(FRAME_LEFT, FRAME_BOTTOM);
    g.lineTo(FRAME_LEFT, FRAME_TOP);
}

void EditTool::setScale() {
    if (!sprite || !sprite->bitmapData() || sprite->bitmapData()->height() <= 0) return;
    // Example: a picture 108 pixels high gets scale 0.5 and shows 54 high; the same factor is used
    // on both axes, so the proportions are kept.
    const double scale = SIZE / sprite->bitmapData()->height();
    sprite->setScaleX(scale);
    sprite->setScaleY(scale);
}

double EditTool::iconWidth() const {
    if (!sprite || !sprite->bitmapData()) return 0;
    return sprite->bitmapData()->width() * sprite->scaleX();
}
