/*
 * Builds three StarInLevel stars, gives each its meter slot, a shared got-star placement and an
 * end placement, and maps two counts onto their statuses. setStatus and setTentativeStatus store a
 * count and call update, which sets every star's status. A star leaving status 0 flies itself in.
 * endAnimation recentres the earned stars and starts their end flights one after another, while
 * reset and stage removal stop every flight.
 */
#include "widgets/StarsMeter.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "framework/SpriteSheet.h"
#include "platform/Event.h"
#include "platform/Tween.h"

using platform::Tween;

namespace {

constexpr double PI = std::numbers::pi;

struct Placement {
    double x, y, angle, scale;
};
constexpr Placement METER[] = {{40, 420, 0, 1.0}, {90, 420, 0.3, 1.0}, {140, 420, -0.5, 1.0}};
constexpr Placement GOT_STAR = {640, 400, PI, 4.0};
constexpr Placement END[] = {
    {490, 400, 4 * PI, 2.0}, {640, 400, 4 * PI, 2.0}, {790, 400, 4 * PI, 2.0}};
constexpr double END_SPACING = 150;

}  // namespace

StarsMeter::StarsMeter() {
    velm::SpriteSheet sheet("star.png", 150, 150);
    const std::vector<platform::BitmapDataPtr> frames{sheet.tile(0, 0), sheet.tile(1, 0)};
    // Every star gets the same two frames: tile 0 lit, tile 1 unlit.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        auto star = std::make_shared<StarInLevel>(frames);
        star->setMeterDisplay(METER[i].x, METER[i].y, METER[i].angle, METER[i].scale);
        star->setGotStarDisplay(GOT_STAR.x, GOT_STAR.y, GOT_STAR.angle, GOT_STAR.scale);
        star->setEndDisplay(END[i].x, END[i].y, END[i].angle, END[i].scale);
        star->setGotStarRatio(0);
        stars[i] = star;
        addChild(star);
    }
    setPlaySound(true);
    setStatus(0);
    setTentativeStatus(0);
    // Flights and end timers of a meter whose screen has gone stop where they are.
    addEventListener(platform::Event::REMOVED_FROM_STAGE,
                     [this](platform::Event&) { stopFlights(); });
}

StarsMeter::~StarsMeter() {
    Tween::stop(this);
}

void StarsMeter::stopFlights() {
    Tween::stop(this);
    for (const auto& star : stars)
        Tween::stop(star.get());
}

void StarsMeter::update() {
    for (int i = 0; i < STAR_COUNT; ++i) {
        // Example: status 1 and tentativeStatus 2 give earned, reached, none. Counts of 3 or more
        // light every star, and counts below 1 light none.
        const int shown = i < status ? 2 : i < tentativeStatus ? 1 : 0;
        stars[static_cast<std::size_t>(i)]->setStarStatus(shown);
    }
}

void StarsMeter::endAnimation() {
    // Centres the row on x 640: status 3 puts the stars at 490, 640 and 790, and status 1 puts one
    // at 640. Unearned stars keep their end placement but never fly.
    const double x0 = 640 - (status - 1) * END_SPACING / 2;
    for (int i = 0; i < status; ++i)
        stars[static_cast<std::size_t>(i)]->setEndDisplay(x0 + END_SPACING * i, 400, 4 * PI, 2.0);
    for (int i = 0; i < status; ++i) {
        // The timers are keyed to the meter, so stopFlights cancels any not yet fired. A weak
        // pointer makes a timer that fires after its star is gone do nothing.
        std::weak_ptr<StarInLevel> star = stars[static_cast<std::size_t>(i)];
        Tween::delayedCall(this, i * END_STAGGER_SECONDS, [star] {
            if (auto flying = star.lock()) flying->endAnimation();
        });
    }
}

void StarsMeter::setTentativeStatus(int count) {
    tentativeStatus = count;
    update();
}

void StarsMeter::setStatus(int count) {
    status = std::min(count, STAR_COUNT);
    update();
}

void StarsMeter::reset() {
    // A flight still running would carry the star away from its slot again.
    stopFlights();
    for (const auto& star : stars) {
        // Ratios at 0 put each star back at its slot. Statuses are left alone, so no star flies in
        // again.
        star->setGotStarRatio(0);
        star->setEndRatio(0);
    }
}

void StarsMeter::setPlaySound(bool flag) {
    // Each star checks its own flag when it is reached, so the flag is copied to all three.
    playSound = flag;
    for (const auto& star : stars)
        star->playSound = flag;
}
