/*
 * Builds one trophy's plaque from its JSON record: an icon on the left, with the name and
 * description to its right from x 113 in wrapping fields. setActivated switches between the held
 * look (trophy picture, description, full alpha) and the unheld look (question mark, empty
 * description, DIM_ALPHA). The constructor calls it last, because it writes to the icon and the
 * description field.
 */
#include "screens/TrophyPlaque.h"

#include "app/WrenfoldApp.h"
#include "screens/ModeKarma.h"

namespace {

// Makes a white, word-wrapping field TEXT_WIDTH wide that grows downwards with its text; the title
// passes a negative leading to pack its lines closer.
std::shared_ptr<platform::TextField> plaqueText(const std::string& font, double size,
                                                double leading) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = 0xFFFFFF;
    format.leading = leading;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setBoxWidth(TrophyPlaque::TEXT_WIDTH);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(platform::TextAutoSize::LEFT);
    return field;
}

}  // namespace

TrophyPlaque::TrophyPlaque(std::string plaqueLabel, nlohmann::json record, bool held)
    : tr(std::move(record)), label(std::move(plaqueLabel)) {
    img = ModeKarma::getInstance()->getTrophyIcon(tr);
    // Created without a picture; setActivated gives it the trophy picture or the question mark.
    icon = std::make_shared<platform::Bitmap>(nullptr, platform::PixelSnapping::AUTO, true);
    addChild(icon);

    tfTitle = plaqueText(WrenfoldApp::handFont, 24, -10);
    tfTitle->setX(113);
    tfTitle->setY(-10);
    tfTitle->setText(tr.value("name", ""));
    addChild(tfTitle);

    tfDesc = plaqueText(WrenfoldApp::komikaFont, 16 * WrenfoldApp::komikaMultiplier, 0);
    tfDesc->setX(113);
    // Directly under the title's last line, however many lines the name wraps onto.
    tfDesc->setY(tfTitle->textHeight() - 10);
    addChild(tfDesc);

    // Must come after icon and tfDesc exist, since setActivated writes to both.
    setActivated(held);
    setCacheAsBitmap(true);
}

void TrophyPlaque::setActivated(bool held) {
    gotIt = held;
    setAlpha(held ? 1.0 : DIM_ALPHA);
    icon->setBitmapData(held ? img : ModeKarma::getInstance()->questionMark);
    // An unheld trophy shows no description, even if it was held before this call.
    tfDesc->setText(held ? tr.value("desc", "") : "");
}
