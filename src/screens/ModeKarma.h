#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Mode.h"

// The achievements screen and the trophy and karma-point service. Trophy events are counted in
// the karma record, kept under the setting "karma": {"kp": points, "trophies": {id: count}},
// a held trophy's count being GOT_TROPHY_VALUE. A trophy without a target count is gained with
// its first event, one with a target when the count reaches it; each trophy gained is worth
// KP_PER_INSIGHT karma points.
class ModeKarma : public velm::Mode {
  public:
    static constexpr int KP_PER_INSIGHT = 5;
    static constexpr int GOT_TROPHY_VALUE = 99999;

    ModeKarma();

    static const std::shared_ptr<ModeKarma>& getInstance();

    // Adds the points and stores the record; nothing happens for 0.
    virtual void gainKarmaPoints(int points);
    // Grants the trophy at once (outside the editor and its test plays, except the editor's own
    // trophy "CREATE_YOUR_OWN").
    virtual void gainTrophy(const std::string& id);
    virtual bool hasTrophy(const std::string& id) const;
    // Counts one event towards the trophy, grants it when earned, and stores the record.
    virtual void fireTrophyEvent(const std::string& id);
    virtual void saveSettings();
    // Loads the record from the settings; a new one when none (or a damaged one) is stored.
    virtual void initKarma();

    // The karma record.
    nlohmann::json karma;
    // Display order of the achievements screen.
    std::vector<std::string> trophyOrder;
    // Trophy id to its record: "name", "desc", "tile" [column, row] and an optional "target".
    nlohmann::ordered_json trophies;

  private:
    static nlohmann::json newKarmaRecord();
    static bool isKarmaRecord(const nlohmann::json& record);
    // The events counted for a trophy; 0 when none.
    int trophyCount(const std::string& id) const;
};
