#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/SpriteSheet.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "widgets/TooltipEvent.h"

// One scripted hint on screen: its text in white with a dark halo and, unless both directions
// are 0, an arrow whose tip is the tooltip's own position ("arrow": [x, y, xdir, ydir]). With
// xdir 1 the text stands left of the point, with -1 right of it; ydir raises (1) or lowers (-1)
// it and turns the arrow diagonal. Built hidden; the tooltip manager shows, animates and hides it.
class Tooltip : public platform::Sprite {
  public:
    // Pixels between the arrow's cell and its tip, and between the tip and the text, for the
    // long and the short arrows.
    struct ArrowPlacement {
        double arrowX;
        double arrowY;
        double textGap;
        double textShift;
    };
    static constexpr ArrowPlacement LONG_HORIZONTAL{114, 49, 116, 0};
    static constexpr ArrowPlacement LONG_DIAGONAL{114, 83, 116, 75};
    static constexpr ArrowPlacement SHORT_HORIZONTAL{83, 49, 55, 0};
    static constexpr ArrowPlacement SHORT_DIAGONAL{83, 74, 55, 48};
    static constexpr double FONT_SIZE = 26;
    static constexpr double LEADING = 6;

    // The arrows come from the manager's sheet of "arrows.png". A record without a usable
    // "arrow" is logged and stands at (0, 0) without an arrow.
    Tooltip(const nlohmann::json& record, const velm::SpriteSheet& arrows);

    // Slides the tooltip `distance` pixels back against its horizontal direction; gives it back.
    virtual double setOffset(double distance);

    double offset = 0;
    std::shared_ptr<platform::TextField> tf;
    bool chimed = false;
    bool showAfterCompletion = false;
    int time = 0;
    bool shortArrow = false;
    std::optional<TooltipEvent> hideOn;
    std::optional<TooltipEvent> showOn;
    std::vector<double> arrow;
    int xdir = 1;
    double ttWidth = -1;
    std::string touch;
    std::string text;
    // The running fade-out, 0 when none; while it runs the manager's step leaves the alpha alone.
    platform::TweenId fade = 0;

  private:
    void addArrow(int ydir, const velm::SpriteSheet& arrows);
    void placeText(int ydir);
};
