/*
 * Drives the scripted hints. initLevel builds a Tooltip per record and shows at once those without
 * a showOn. Each event method builds a Matcher, and checkEvents tests it against every tooltip's
 * showOn and hideOn. tick advances tooltip time and each visible tooltip's slide-in. On the level
 * screen, shows and hides push undo actions that reverse them and rewind time; clear bumps a
 * generation counter those actions check, so steps from an earlier level do nothing. A hide stores
 * its tween handle in the tooltip's fade, which stopFade cancels before a later show or undo
 * touches it.
 */
#include "widgets/TooltipManager.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "framework/App.h"
#include "framework/Audio.h"
#include "world/DynamicUtil.h"
#include "world/UndoMgr.h"

namespace {

// Whole tenths of counted time a title stays, and where it stands.
constexpr int TITLE_HIDE_TENTHS = 80;
// Put into a title record's "arrow" field when the record has none of its own.
const nlohmann::json TITLE_PLACE = {-70, 740, 0, 0};

// Matchers for the three event shapes: name only; name plus column in x and row in y; name plus
// one value in x. Each copies its arguments, so it outlives the call.
TooltipManager::Matcher named(const std::string& name) {
    return [name](const TooltipEvent& e) { return e.name == name; };
}

TooltipManager::Matcher onSquare(const std::string& name, int column, int row) {
    return [name, column, row](const TooltipEvent& e) {
        return e.name == name && e.x == column && e.y == row;
    };
}

// Only x is compared, so ["time", 40] matches withValue("time", 40) whatever its y.
TooltipManager::Matcher withValue(const std::string& name, int value) {
    return [name, value](const TooltipEvent& e) { return e.name == name && e.x == value; };
}

}  // namespace

const std::shared_ptr<TooltipManager>& TooltipManager::getInstance() {
    // Never destroyed: the hints move between screens for the whole run.
    static auto* instance = new std::shared_ptr<TooltipManager>(std::make_shared<TooltipManager>());
    return *instance;
}

TooltipManager::TooltipManager() : arrowSprite("arrows.png", 120, 85) {
    // Hints never catch the pointer meant for the board or the buttons under them.
    setMouseEnabled(false);
    setMouseChildren(false);
}

bool TooltipManager::onLevelScreen() {
    return velm::App::getInstance().mode() == "game";
}

// delay runs down once per call, and nothing else happens while it is 1 or more. With START_DELAY
// 60, the 60th call after initLevel is the first to count time.
void TooltipManager::tick() {
    --delay;
    if (delay >= 1) return;
    ++time;
    // Every sixth step fires a time event in whole tenths: time 240 sends eventTime(40), which
    // matches a ["time", 40] showOn or hideOn.
    if (time % STEPS_PER_TENTH == 0) eventTime(time / STEPS_PER_TENTH);
    for (size_t i = 0; i < tooltips.size(); ++i) {
        Tooltip& tooltip = *tooltips[i];
        if (!tooltip.visible()) continue;
        ++tooltip.time;
        // chimed is cleared only by a show on the level screen, so the chime plays once per such
        // show, on its first counted step, and never for a tooltip with showAfterCompletion.
        if (!tooltip.chimed && !tooltip.showAfterCompletion) {
            tooltip.chimed = true;
            velm::Audio::getInstance().playSound(CHIME);
        }
        // A fading tooltip shows the fade's alpha.
        if (tooltip.fade != 0) continue;
        // Eases in over 45 steps along a quarter sine. At step 15, h = sin(pi/6) = 0.5, so the
        // offset is 50 pixels and alpha 0.5. From step 46 on it sits at offset 0 with alpha 1.
        if (tooltip.time <= APPEAR_STEPS) {
            const double h = std::sin(tooltip.time / double(APPEAR_STEPS) * std::numbers::pi / 2);
            tooltip.setOffset(std::floor((1 - h) * APPEAR_DISTANCE));
            tooltip.setAlpha(h);
        } else {
            tooltip.setOffset(0);
            tooltip.setAlpha(1);
        }
    }
}

void TooltipManager::eventCheckSpiceLevels() {
    checkEvents(named("checkSpiceLevels"));
}

void TooltipManager::eventStartEditor() {
    checkEvents(named("startEditor"));
}

void TooltipManager::eventAskHint() {
    checkEvents(named("askHint"));
}

void TooltipManager::eventOrbTransfer() {
    checkEvents(named("orbtransfer"));
}

void TooltipManager::eventTime(int tenths) {
    checkEvents(withValue("time", tenths));
}

void TooltipManager::eventVudBroke(int count) {
    checkEvents(withValue("benbroke", count));
}

void TooltipManager::eventBoth(int column, int row) {
    checkEvents(onSquare("both", column, row));
}

void TooltipManager::eventBreak(int column, int row) {
    checkEvents(onSquare("break", column, row));
}

void TooltipManager::eventTouch(int column, int row) {
    checkEvents(onSquare("touch", column, row));
}

void TooltipManager::eventSwitch(int /*character*/) {
    checkEvents(named("switch"));
}

void TooltipManager::checkEvents(const Matcher& matcher) {
    // A show or hide may lead anywhere, so the list is read afresh for each tooltip.
    for (size_t i = 0; i < tooltips.size(); ++i) {
        // Held by value, so the tooltip stays alive through this pass even if a show or hide
        // changes the list.
        const std::shared_ptr<Tooltip> tooltip = tooltips[i];
        if (!tooltip->visible() && tooltip->showOn && matcher(*tooltip->showOn))
            showTooltip(tooltip);
        if (tooltip->visible() && tooltip->hideOn && matcher(*tooltip->hideOn))
            hideTooltip(tooltip);
    }
}

void TooltipManager::stopFade(Tooltip& tooltip) {
    // fade holds the running hide tween's handle, 0 when none; zeroing it hands alpha back to
    // tick.
    if (tooltip.fade != 0) platform::Tween::stop(tooltip.fade);
    tooltip.fade = 0;
}

void TooltipManager::recordUndo(const std::shared_ptr<Tooltip>& tooltip, int at,
                                std::function<void(Tooltip&)> undo) {
    // The action holds the tooltip weakly and remembers the generation. Once the tooltip is gone
    // or clear has run, undoing the action does nothing.
    const std::weak_ptr<Tooltip> weak = tooltip;
    const uint64_t generation = generation_;
    UndoMgr::getInstance().addAction(UndoAction([this, weak, generation, at, undo] {
                                         const auto shown = weak.lock();
                                         if (!shown || generation != generation_) return;
                                         undo(*shown);
                                         // The next counted step makes time equal at again. With
                                         // at 240, time becomes 239 and the following tick
                                         // re-sends eventTime(40).
                                         time = at - 1;
                                     }),
                                     true);
}

void TooltipManager::showTooltip(const std::shared_ptr<Tooltip>& tooltip, bool noUndo) {
    stopFade(*tooltip);
    tooltip->setVisible(true);
    tooltip->time = 0;
    tooltip->setOffset(0);
    tooltip->setAlpha(0);
    // chimed stays true off the level screen, so tick never chimes there. It is cleared before the
    // noUndo check, so tooltips shown by initLevel chime too.
    tooltip->chimed = true;
    if (!onLevelScreen()) return;
    tooltip->chimed = false;
    if (noUndo) return;
    recordUndo(tooltip, time, [](Tooltip& shown) {
        stopFade(shown);
        shown.setVisible(false);
    });
}

void TooltipManager::hideTooltip(const std::shared_ptr<Tooltip>& tooltip) {
    const std::weak_ptr<Tooltip> weak = tooltip;
    platform::TweenOptions options;
    // When the tween ends, the tooltip is hidden and its handle cleared. The callback holds it
    // weakly, so it does not keep a tooltip dropped by clear alive.
    options.onComplete = [weak] {
        if (const auto faded = weak.lock()) {
            faded->fade = 0;
            faded->setVisible(false);
        }
    };
    // The tooltip stays visible until this fade ends, so a showOn match during the fade does
    // nothing to it.
    tooltip->fade =
        platform::Tween::to(tooltip, FADE_OUT_SECONDS, {platform::alphaTo(tooltip, 0.0)}, options);
    if (!onLevelScreen()) return;
    // Shown again, the tooltip is past its appearance: the next step puts it back at full alpha.
    recordUndo(tooltip, time, [](Tooltip& hidden) {
        stopFade(hidden);
        hidden.setVisible(true);
    });
}

void TooltipManager::clear() {
    for (const auto& tooltip : tooltips)
        removeChild(tooltip.get());
    tooltips = {};
    // Voids every undo step recorded so far, even for a tooltip something else still holds.
    ++generation_;
}

void TooltipManager::initLevel(const nlohmann::json& records, const std::string& title,
                               int status) {
    clear();
    if (records.is_array()) {
        // Each record is copied, so the title substitution below leaves the caller's JSON
        // unchanged.
        for (nlohmann::json record : records) {
            if (status > 1 && !DynamicUtil::has(record, "showAfterCompletion")) continue;
            if (DynamicUtil::getDefault(record, "text", "") == TITLE_TEXT) {
                record["text"] = "\"" + title + "\"";
                // A hideOn or arrow given in the record wins over the title defaults.
                if (!record.contains("hideOn")) record["hideOn"] = {"time", TITLE_HIDE_TENTHS};
                if (!record.contains("arrow")) record["arrow"] = TITLE_PLACE;
            }
            auto tooltip = std::make_shared<Tooltip>(record, arrowSprite);
            tooltips.push_back(tooltip);
            addChild(tooltip);
            tooltip->setVisible(false);
            // Tooltips with no showOn are shown now without an undo step. They sit at alpha 0
            // until the start delay ends and tick begins sliding them in.
            if (!tooltip->showOn) showTooltip(tooltip, true);
        }
    }
    // Reset last, so tooltip time starts again from 0 after 60 steps, whatever the previous level
    // left.
    delay = START_DELAY;
    time = 0;
}
