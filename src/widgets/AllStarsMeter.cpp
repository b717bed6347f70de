/*
 * Draws the star total as a column of DISPLAY_STARS icons placed by iconPlacement. Each icon is
 * lit (frame 0, full alpha) or dark (frame 1, alpha 0.4), and the "Stars: " line sits above the
 * highest lit icon. setBalance and reset store the balance and call update, which recomputes every
 * icon and the text from starBalance alone.
 */
#include "widgets/AllStarsMeter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/WrenfoldApp.h"
#include "framework/SpriteSheet.h"
#include "world/DisplayObjectUtil.h"

namespace {

constexpr double ICON_CENTRE = 75;
constexpr double BOTTOM_Y = 730;

// Height of icon i above the bottom one: the column bends upwards.
double rise(double i) {
    // Example: icon 1 rises 27.8 pixels and icon 11 rises 286 + 217.8 = 503.8.
    return 26 * i + 1.8 * i * i;
}

}  // namespace

AllStarsMeter::Placement AllStarsMeter::iconPlacement(int i) {
    // Even icons lean left and odd ones right, further out the higher they stand: icon 0 is at x
    // 109, icon 1 at 131.75. The angle grows by 0.2 radians per icon.
    const double side = i % 2 == 0 ? -1 : 1;
    // The scale runs from 0.25 at the bottom to 0.6 at the top, then the sine term shifts it by up
    // to 20% either way.
    Placement p{120 + side * (11 + 0.75 * i), BOTTOM_Y - rise(i), 0.2 * i,
                0.5 * (0.5 + 0.7 * i / (DISPLAY_STARS - 1)) * (1 + 0.2 * std::sin(4.4 * i))};
    if (i == 6) p.angle += 0.2;
    if (i == 8) p.scale *= 1.3;
    // The top icon gets a fixed scale and an offset in place of the formula's values.
    if (i == DISPLAY_STARS - 1) {
        p.scale = 0.8;
        p.x += 13;
        p.y += 15;
    }
    return p;
}

AllStarsMeter::AllStarsMeter(int balance) : tfStars(std::make_shared<platform::TextField>()) {
    platform::TextFormat format;
    format.font = WrenfoldApp::handFont;
    format.size = 24;
    format.color = 0xFFFFFF;
    tfStars->setDefaultTextFormat(format);
    tfStars->setSelectable(false);
    tfStars->setBoxWidth(400);
    tfStars->setBoxHeight(50);
    tfStars->setX(60);
    tfStars->setCacheAsBitmap(true);
    addChild(tfStars);

    velm::SpriteSheet sheet("star.png", 150, 150);
    const std::vector<platform::BitmapDataPtr> frames{sheet.tile(0, 0), sheet.tile(1, 0)};
    for (int i = 0; i < DISPLAY_STARS; ++i) {
        auto icon = std::make_shared<velm::BitmapAnimation>(frames, "star");
        const Placement p = iconPlacement(i);
        DisplayObjectUtil::setTransformWithOrigin(*icon, ICON_CENTRE, ICON_CENTRE, p.x, p.y,
                                                  p.angle, p.scale);
        stars[static_cast<std::size_t>(i)] = icon;
        addChild(icon);
    }
    setBalance(balance);
}

void AllStarsMeter::setBalance(int balance) {
    starBalance = balance;
    update();
}

void AllStarsMeter::reset() {
    starBalance = 0;
    update();
}

void AllStarsMeter::update() {
    const double perIcon = static_cast<double>(MAX_STARS) / DISPLAY_STARS;
    // perIcon is 25, so 60 stars give floor(2.4) - 1 = 1, which lights icons 0 and 1; 300 stars
    // light all twelve.
    int last = static_cast<int>(std::floor(starBalance / perIcon)) - 1;
    // Any positive balance lights the first icon.
    if (starBalance > 0 && last == -1) last = 0;
    for (int i = 0; i < DISPLAY_STARS; ++i) {
        const bool lit = i <= last;
        auto& icon = *stars[static_cast<std::size_t>(i)];
        icon.setFrame(lit ? 0 : 1);
        icon.setAlpha(lit ? 1.0 : 0.4);
    }
    tfStars->setText("Stars: " + std::to_string(starBalance));
    // 70 pixels above the highest lit icon.
    tfStars->setY(std::max(BOTTOM_Y - rise(last) - 70, TEXT_TOP));
}
