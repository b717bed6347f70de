/*
 * Queues and animates trophy panels in one stack. addPopup takes the lowest free place, or parks
 * the panel in waiting when all six places are taken. slideIn tweens the panel up to its resting
 * y; when that ends, a second tween waits REST_SECONDS, slides it back down and then calls
 * removePopup. removePopup frees the place and slides the oldest waiting panel into it.
 * trophyPopups and places_ are only changed together, so they always hold the same panels.
 */
#include "widgets/TrophyPopupManager.h"

#include <algorithm>

#include "framework/Velm.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

using platform::Tween;

namespace {

// A tween property on the popup's y, read through DisplayObject::y and written through setY.
platform::TweenProperty yTo(const std::shared_ptr<TrophyPopup>& popup, double y) {
    return platform::prop(popup, &platform::DisplayObject::y, &platform::DisplayObject::setY, y);
}

}  // namespace

const std::shared_ptr<TrophyPopupManager>& TrophyPopupManager::getInstance() {
    // Never destroyed: popups may arrive on any screen for as long as the program runs.
    static auto* instance =
        new std::shared_ptr<TrophyPopupManager>(std::make_shared<TrophyPopupManager>());
    return *instance;
}

// Place 0 rests at 802 - 132 = 670 and place 5 at 802 - 792 = 10, so six 130-high panels fit the
// 800-high canvas with 2 pixels between them.
double TrophyPopupManager::restingY(int place) {
    return PLACE_BASE - PLACE_STEP * (place + 1);
}

void TrophyPopupManager::showTrophy(const nlohmann::json& record) {
    addPopup(std::make_shared<TrophyPopup>(record));
}

// Scans places_ once per candidate, returning the lowest place no shown panel holds, or -1 when
// all six are held.
int TrophyPopupManager::freePlace() const {
    for (int place = 0; place < PLACES; ++place) {
        const bool taken = std::any_of(places_.begin(), places_.end(), [place](const auto& entry) {
            return entry.second == place;
        });
        if (!taken) return place;
    }
    return -1;
}

void TrophyPopupManager::addPopup(std::shared_ptr<TrophyPopup> popup) {
    if (!popup) {
        velm::Velm::log("TrophyPopupManager: no popup given");
        return;
    }
    const int place = freePlace();
    // A panel that finds no place waits, and waiting panels come in first come, first in.
    if (place < 0) {
        waiting.push_back(std::move(popup));
        return;
    }
    slideIn(popup, place);
}

void TrophyPopupManager::slideIn(const std::shared_ptr<TrophyPopup>& popup, int place) {
    trophyPopups.push_back(popup);
    // Keyed by raw pointer, because removePopup receives only the pointer.
    places_[popup.get()] = place;
    // Above everything on screen, a dialog or the story included.
    if (platform::Stage* stage = platform::Stage::current())
        stage->root()->addChild(std::static_pointer_cast<TrophyPopupManager>(shared_from_this()));
    // Just below the canvas.
    popup->setX(CANVAS_WIDTH - TrophyPopup::WIDTH);
    // 1280 - 500 = 780 lines the panel's right edge up with the canvas's.
    popup->setY(CANVAS_HEIGHT);
    addChild(popup);

    std::weak_ptr<TrophyPopup> weak = popup;
    platform::TweenOptions in;
    in.ease = platform::Ease::QUAD_OUT;
    // The end of the slide up starts the slide down, which first waits REST_SECONDS. Both
    // callbacks hold the panel weakly and capture this, which getInstance never destroys.
    in.onComplete = [this, weak] {
        const auto shown = weak.lock();
        if (!shown) return;
        platform::TweenOptions out;
        out.delay = REST_SECONDS;
        out.ease = platform::Ease::QUAD_IN;
        out.onComplete = [this, weak] {
            if (auto done = weak.lock()) removePopup(done.get());
        };
        Tween::to(shown, SLIDE_SECONDS, {yTo(shown, CANVAS_HEIGHT)}, std::move(out));
    };
    Tween::to(popup, SLIDE_SECONDS, {yTo(popup, restingY(place))}, std::move(in));
}

void TrophyPopupManager::removePopup(const TrophyPopup* popup) {
    const auto found =
        std::find_if(trophyPopups.begin(), trophyPopups.end(),
                     [popup](const std::shared_ptr<TrophyPopup>& p) { return p.get() == popup; });
    if (found == trophyPopups.end()) return;
    const std::shared_ptr<TrophyPopup> gone = *found;
    trophyPopups.erase(found);
    places_.erase(popup);
    removeChild(gone.get());
    if (waiting.empty()) return;
    const std::shared_ptr<TrophyPopup> next = waiting.front();
    waiting.pop_front();
    // The removed panel just freed a place, so freePlace cannot return -1 here.
    slideIn(next, freePlace());
}
