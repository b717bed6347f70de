/*
 * Lays out the 500 by 130 panel for one trophy or bonus record. It draws a translucent black
 * rectangle, puts the icon from TrophyIcon at the top left, and adds text fields through the
 * helpers below; the star and "+5" appear only for non-bonus records. The name field sizes itself
 * to its text, the description is placed below it by measured height, and the whole panel is then
 * cached as a bitmap.
 */
#include "widgets/TrophyPopup.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/WrenfoldApp.h"
#include "framework/SpriteSheet.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "platform/Bitmap.h"
#include "platform/TextField.h"
#include "widgets/TrophyIcon.h"

namespace {

// Text starts just right of the icon, whose cells are 113 pixels wide.
constexpr double TEXT_X = 113;

// A missing field or a non-object record gives empty text silently; a field of any non-string type
// is logged and also gives empty text.
std::string textField(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return "";
    const nlohmann::json& value = record[key];
    if (value.is_string()) return value.get<std::string>();
    velm::Velm::log(std::string("### Trophy record field \"") + key + "\" is not a text");
    return "";
}

// Builds a white, unselectable text field and adds it to the panel; multiline fields also wrap at
// the given width.
std::shared_ptr<platform::TextField> addText(platform::Sprite& panel, const char* name,
                                             const std::string& font, double size, double x,
                                             double y, double width, bool multiline = true) {
    auto field = std::make_shared<platform::TextField>();
    field->setName(name);
    platform::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = 0xFFFFFF;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMultiline(multiline);
    field->setWordWrap(multiline);
    field->setBoxWidth(width);
    field->setX(x);
    field->setY(y);
    panel.addChild(field);
    return field;
}

}  // namespace

TrophyPopup::TrophyPopup(const nlohmann::json& record) {
    const bool bonus = record.is_object() && record.contains("isBonusLevel");
    // Heading and description sizes scale with the app's Komika factor, while the name is a fixed
    // 32 in the hand font.
    const double small = 16 * WrenfoldApp::komikaMultiplier;

    graphics().beginFill(0x000000, 0.8);
    graphics().drawRect(0, 0, WIDTH, HEIGHT);
    graphics().endFill();

    auto icon = std::make_shared<platform::Bitmap>(TrophyIcon::of(record),
                                                   platform::PixelSnapping::AUTO, true);
    icon->setName("icon");
    addChild(icon);

    if (!bonus) {
        // Each trophy brings five karma points.
        auto star = velm::SpriteSheet("star.png", 150, 150).tileBitmap(0, 0);
        star->setName("star");
        star->setX(410);
        star->setY(30);
        star->setScaleX(0.43);
        star->setScaleY(0.43);
        addChild(star);
        auto plus = addText(*this, "plus", WrenfoldApp::komikaFont,
                            14 * WrenfoldApp::komikaMultiplier, 413, 32, 60, false);
        plus->setBoxHeight(75);
        plus->setText("+5");
    }

    auto heading = addText(*this, "heading", WrenfoldApp::komikaFont, small, TEXT_X, 0, 310);
    heading->setBoxHeight(75);
    heading->setText(velm::Text::T(bonus ? "Bonus puzzle unlocked:" : "Achievement unlocked:"));

    // Without the star, the name gets 400 pixels of width instead of 310.
    auto name = addText(*this, "name", WrenfoldApp::handFont, 32, TEXT_X, 20, bonus ? 400 : 310);
    platform::TextFormat nameFormat = name->defaultTextFormat();
    nameFormat.leading = -10;
    name->setDefaultTextFormat(nameFormat);
    name->setAutoSize(platform::TextAutoSize::LEFT);
    name->setText(textField(record, "name"));

    auto desc = addText(*this, "desc", WrenfoldApp::komikaFont, small, TEXT_X, 0, 300);
    desc->setAutoSize(platform::TextAutoSize::LEFT);
    desc->setText(textField(record, "desc"));
    // Set after the name's setText, so textHeight is measured. A 40-pixel name at y 20 puts the
    // description at 60, just under it.
    desc->setY(name->textHeight() + 20);

    // Cached only after every part is in place, so the finished panel is what gets cached.
    setCacheAsBitmap(true);
}
