#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Mode.h"
#include "platform/BitmapData.h"

class AllStarsMeter;
class Button;
class TrophyPlaque;

// The achievements screen and the trophy and karma-point service. Trophy events are counted in
// the karma record, kept under the setting "karma": {"kp": points, "trophies": {id: count}},
// a held trophy's count being GOT_TROPHY_VALUE. A trophy without a target count is gained with
// its first event, one with a target when the count reaches it; each trophy gained is worth
// KP_PER_INSIGHT karma points, and every ten karma points open one more bonus puzzle.
class ModeKarma : public velm::Mode {
  public:
    static constexpr int KP_PER_INSIGHT = 5;
    static constexpr int GOT_TROPHY_VALUE = 99999;
    // A level's status rises from none to gold in steps of one point each.
    static constexpr int MOST_POINTS_PER_LEVEL = 3;

    ModeKarma();

    static const std::shared_ptr<ModeKarma>& getInstance();
    // Switches to the screen once its background is loaded.
    static void start();

    void keyPressed(int keyCode) override;
    void activated() override;
    void setup() override;

    // Adds the points, opens bonus puzzles at each ten, and stores the record.
    virtual void gainKarmaPoints(int points);
    // Grants the trophy at once (outside the editor and its test plays, except the editor's own
    // trophy "CREATE_YOUR_OWN").
    virtual void gainTrophy(const std::string& id);
    virtual bool hasTrophy(const std::string& id) const;
    // Counts one event towards the trophy, grants it when earned, and stores the record.
    virtual void fireTrophyEvent(const std::string& id);
    virtual void saveSettings();
    // Wipes karma, trophies, level statuses and the story and tooltip flags; a full reset also
    // starts the session count again. Volumes and switches stay.
    virtual void resetProgress(bool full = false);
    // Loads the record from the settings; a damaged one is mended field by field.
    virtual void initKarma();
    // A new copy of the trophy's icon; the question mark for a record without a usable cell.
    virtual platform::BitmapDataPtr getTrophyIcon(const nlohmann::json& trophy) const;

    std::shared_ptr<AllStarsMeter> allStarsMeter;
    platform::BitmapDataPtr questionMark;
    std::shared_ptr<Button> menuButton;
    std::vector<std::shared_ptr<TrophyPlaque>> trophyPlaques;
    // The karma record.
    nlohmann::json karma;
    // Display order of the achievements screen.
    std::vector<std::string> trophyOrder;
    // Trophy id to its record: "name", "desc", "tile" [column, row] and an optional "target".
    nlohmann::ordered_json trophies;

  private:
    static nlohmann::json newKarmaRecord();
    // The events counted for a trophy; 0 when none.
    int trophyCount(const std::string& id) const;
    long long karmaPoints() const;
    // What all stars and all trophies earn together; a stored count above it is damaged.
    long long reachableKarmaPoints() const;
    // The popup of the bonus puzzle the points just opened, when there is one.
    void announceBonusLevel(int tens);
    void askFullReset();
};
