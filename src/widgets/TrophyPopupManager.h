#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Sprite.h"
#include "widgets/TrophyPopup.h"

// Shows the trophy and bonus-puzzle panels above everything else: each slides up from the
// bottom right corner into a free place of the stack, rests six seconds and slides away. A
// panel keeps its place while it shows; a new one takes the lowest free place, and when all
// places up the canvas are taken it waits and comes in turn.
class TrophyPopupManager : public platform::Sprite {
  public:
    static constexpr double POPUP_HEIGHT = TrophyPopup::HEIGHT;
    // One place of the stack above the next; the lowest rests at y 670.
    static constexpr double PLACE_STEP = 132;
    static constexpr double PLACE_BASE = 802;
    static constexpr int PLACES = 6;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double REST_SECONDS = 6;
    static constexpr double CANVAS_WIDTH = 1280;
    static constexpr double CANVAS_HEIGHT = 800;

    static const std::shared_ptr<TrophyPopupManager>& getInstance();

    // Builds the panel of a trophy or bonus-puzzle record and shows it.
    void showTrophy(const nlohmann::json& record);
    virtual void addPopup(std::shared_ptr<TrophyPopup> popup);
    // Takes a panel away (nothing when it is not shown) and lets the next waiting one in.
    virtual void removePopup(const TrophyPopup* popup);
    // The y a panel rests at in place k (0 the lowest).
    static double restingY(int place);

    // The panels on screen, oldest first, and those waiting for a place.
    std::vector<std::shared_ptr<TrophyPopup>> trophyPopups;
    std::deque<std::shared_ptr<TrophyPopup>> waiting;

  private:
    int freePlace() const;
    void slideIn(const std::shared_ptr<TrophyPopup>& popup, int place);

    std::map<const TrophyPopup*, int> places_;
};
