/*
 * Builds a hint sprite from a JSON record: its texts, scale, optional fixed width, the "arrow"
 * list, show and hide events and two flags. The first two arrow numbers place the sprite, and the
 * signs of the next two choose the arrow. The text field is aligned and placed relative to that
 * point, and the arrow bitmap is mirrored and shifted so its tip sits at the origin. The sprite
 * starts invisible at alpha 0 and is cached as a bitmap; setOffset later slides it along its
 * horizontal direction.
 */
#include "widgets/Tooltip.h"

#include <nlohmann/json.hpp>

#include "app/WrenfoldApp.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/Bitmap.h"
#include "platform/Filters.h"
#include "world/DynamicUtil.h"

namespace {

// Rows of "arrows.png".
constexpr int ROW_LONG_DIAGONAL = 0;
constexpr int ROW_LONG_HORIZONTAL = 1;
constexpr int ROW_SHORT_HORIZONTAL = 2;
constexpr int ROW_SHORT_DIAGONAL = 3;

std::string shownText(const nlohmann::json& record, const char* key) {
    const nlohmann::json value = DynamicUtil::getDefault(record, key, "");
    // A non-string value is used as its JSON text, so 5 shows as "5"; the result is then
    // translated and prepared for display.
    const std::string raw = value.is_string() ? value.get<std::string>() : value.dump();
    return WrenfoldApp::prepText(velm::Text::T(raw));
}

double number(const nlohmann::json& value, double defaultValue) {
    return value.is_number() ? value.get<double>() : defaultValue;
}

int direction(const std::vector<double>& arrow, size_t index, int defaultValue) {
    if (arrow.size() <= index) return defaultValue;
    // Only the sign counts, so 0.5 and 3 both give 1; a missing entry gives the caller's default
    // (1 for x, 0 for y).
    const double d = arrow[index];
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

Tooltip::ArrowPlacement placement(bool shortArrow, int ydir) {
    if (shortArrow) return ydir == 0 ? Tooltip::SHORT_HORIZONTAL : Tooltip::SHORT_DIAGONAL;
    return ydir == 0 ? Tooltip::LONG_HORIZONTAL : Tooltip::LONG_DIAGONAL;
}

}  // namespace

Tooltip::Tooltip(const nlohmann::json& record, const velm::SpriteSheet& arrows) {
    text = shownText(record, "text");
    touch = shownText(record, "touch");
    const double scale = number(DynamicUtil::getDefault(record, "scale", 1.0), 1.0);
    setScaleX(scale);
    setScaleY(scale);
    ttWidth = number(DynamicUtil::getDefault(record, "width", -1), -1);

    const nlohmann::json arrowList = DynamicUtil::getDefault(record, "arrow", nullptr);
    if (arrowList.is_array()) {
        for (const nlohmann::json& element : arrowList)
            arrow.push_back(number(element, 0));
    }
    // Fewer than two numbers cannot place the sprite; the padded list has both directions at 0, so
    // no arrow is drawn.
    if (arrow.size() < 2) {
        velm::Velm::log("### tooltip \"" + text + "\" has no place; it stands at (0, 0)");
        arrow = {0, 0, 0, 0};
    }
    if (DynamicUtil::has(record, "showOn")) showOn.emplace(record["showOn"]);
    if (DynamicUtil::has(record, "hideOn")) hideOn.emplace(record["hideOn"]);
    shortArrow = DynamicUtil::isSet(record, "shortArrow");
    showAfterCompletion = DynamicUtil::isSet(record, "showAfterCompletion");

    setX(arrow[0]);
    setY(arrow[1]);
    xdir = direction(arrow, 2, 1);
    const int ydir = direction(arrow, 3, 0);

    setVisible(false);
    setAlpha(0);

    tf = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = FONT_SIZE * WrenfoldApp::komikaMultiplier;
    format.color = 0xffffff;
    format.leading = LEADING;
    // The text stands on the side away from the tip and is aligned toward it.
    format.align = xdir < 0 ? platform::TextAlign::LEFT : platform::TextAlign::RIGHT;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setMultiline(true);
    tf->setMouseEnabled(false);
    addChild(tf);
    // The text is set before placeText, which measures its width.
    tf->setText(text);

    if (xdir != 0 || ydir != 0) addArrow(ydir, arrows);
    placeText(ydir);
    tf->setFilters({platform::GlowFilter{0x000000, 1, 4, 4, 2, 2}});
    setCacheAsBitmap(true);
    setMouseEnabled(false);
}

void Tooltip::addArrow(int ydir, const velm::SpriteSheet& arrows) {
    int row = ydir == 0 ? ROW_LONG_HORIZONTAL : ROW_LONG_DIAGONAL;
    if (shortArrow) row = ydir == 0 ? ROW_SHORT_HORIZONTAL : ROW_SHORT_DIAGONAL;
    const ArrowPlacement at = placement(shortArrow, ydir);
    std::shared_ptr<platform::Bitmap> picture = arrows.tileBitmap(0, row);
    picture->setSmoothing(true);
    // Mirroring flips the bitmap about its own origin, so the offset is negated with it. A long
    // horizontal arrow with xdir 1 sits at (-114, -49), and with xdir -1 at (114, -49).
    if (xdir < 0) picture->setScaleX(-1);
    if (ydir < 0) picture->setScaleY(-1);
    picture->setX(xdir < 0 ? at.arrowX : -at.arrowX);
    picture->setY(ydir < 0 ? at.arrowY : -at.arrowY);
    addChild(picture);
}

void Tooltip::placeText(int ydir) {
    const ArrowPlacement at = placement(shortArrow, ydir);
    const double fontSize = FONT_SIZE * WrenfoldApp::komikaMultiplier;
    // Without a fixed width, the text's own width is used and nothing wraps; 10 pixels of margin
    // are added to the box.
    const double w = ttWidth >= 0 ? ttWidth : tf->textWidth();
    tf->setBoxWidth(w + 10);
    // Example: xdir 1, a long arrow and w 200 give x = -(200 + 10 + 116) = -326, so the box ends
    // 116 pixels left of the tip.
    tf->setX(xdir > 0 ? -(w + 10 + at.textGap) : at.textGap);
    tf->setY(-(at.textShift * ydir) - fontSize / 2 - 10);
    // Wrapping is set after the width and before textHeight is read, so the height counts the
    // wrapped lines.
    tf->setWordWrap(ttWidth >= 0);
    tf->setBoxHeight(tf->textHeight() + 10);
}

double Tooltip::setOffset(double distance) {
    offset = distance;
    // Always measured from arrow[0]: xdir 1 and distance 20 give x = arrow[0] - 20, and with xdir
    // 0 nothing moves.
    setX(arrow[0] - distance * xdir);
    return distance;
}
