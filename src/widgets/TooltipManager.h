#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/SpriteSheet.h"
#include "platform/Sprite.h"
#include "widgets/Tooltip.h"

// The one owner of the scripted hints of the screen showing them (the level screen or the title
// screen, whichever added it last). It builds a tooltip per record, counts tooltip time in steps
// (after a start delay of a second), shows hidden tooltips whose "showOn" matches an event and
// fades out shown ones whose "hideOn" does, slides each new one in with a chime, and on the level
// screen records every show and hide in the undo history, so that undoing a move also undoes
// what it did to the hints.
class TooltipManager : public platform::Sprite {
  public:
    using Matcher = std::function<bool(const TooltipEvent&)>;

    // Steps after initLevel before tooltip time starts counting.
    static constexpr int START_DELAY = 60;
    // Counted steps a tenth of a second of tooltip time lasts.
    static constexpr int STEPS_PER_TENTH = 6;
    // Steps of a tooltip's slide and fade in, and the slide's length in pixels.
    static constexpr int APPEAR_STEPS = 45;
    static constexpr double APPEAR_DISTANCE = 100;
    static constexpr double FADE_OUT_SECONDS = 0.5;
    static constexpr const char* CHIME = "WF-tooltip.mp3";
    static constexpr const char* TITLE_TEXT = "*TITLE*";

    static const std::shared_ptr<TooltipManager>& getInstance();
    TooltipManager();

    // One step of tooltip time and of the tooltips' appearance.
    virtual void tick();
    virtual void eventCheckSpiceLevels();
    virtual void eventStartEditor();
    virtual void eventAskHint();
    virtual void eventOrbTransfer();
    virtual void eventTime(int tenths);
    virtual void eventVudBroke(int count);
    virtual void eventBoth(int column, int row);
    virtual void eventBreak(int column, int row);
    virtual void eventTouch(int column, int row);
    // Every switch matches, whichever character is now current.
    virtual void eventSwitch(int character);
    // Shows each hidden tooltip whose "showOn" the matcher accepts, then hides each shown one
    // whose "hideOn" it accepts (so one event may do both to the same tooltip).
    virtual void checkEvents(const Matcher& matcher);
    virtual void hideTooltip(const std::shared_ptr<Tooltip>& tooltip);
    // With noUndo the show leaves nothing in the undo history.
    virtual void showTooltip(const std::shared_ptr<Tooltip>& tooltip, bool noUndo = false);
    // Removes every tooltip at once; undo steps recorded for them do nothing afterwards.
    virtual void clear();
    // Replaces the tooltips by those of the records. With a status above 1 (silver or gold)
    // only records carrying "showAfterCompletion" are kept. A "*TITLE*" record shows the title
    // in double quotes, bottom left, for 8 tenths of a second's worth of counted time.
    virtual void initLevel(const nlohmann::json& records, const std::string& title = "",
                           int status = 0);

    int time = 0;
    std::vector<std::shared_ptr<Tooltip>> tooltips;
    int delay = 0;
    velm::SpriteSheet arrowSprite;

  private:
    // Shows and hides are recorded for undo only on the level screen.
    static bool onLevelScreen();
    // Records an undo step that runs `undo` on the tooltip, then rewinds time to `at` - 1 so
    // that time events fire again in step with the undone play.
    void recordUndo(const std::shared_ptr<Tooltip>& tooltip, int at,
                    std::function<void(Tooltip&)> undo);
    static void stopFade(Tooltip& tooltip);

    // Changes with every clear, so undo steps of tooltips that have gone find nothing to do.
    uint64_t generation_ = 0;
};
