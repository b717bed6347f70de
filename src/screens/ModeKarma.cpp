#include "screens/ModeKarma.h"

#include "app/RemoteLog.h"
#include "framework/Settings.h"
#include "framework/Velm.h"
#include "screens/ModeGame.h"

namespace {

nlohmann::ordered_json trophy(const char* name, const char* desc, int column, int row) {
    return {{"name", name}, {"desc", desc}, {"tile", {column, row}}};
}

}  // namespace

ModeKarma::ModeKarma()
    : trophyOrder{"KARMA_MODE",    "SOLVED_PUZZLE",     "SOLVED_QUICKLY",    "STUCK_ON_TILE",
                  "MANY_UNDOES",   "GOOD_BOY",          "ASK_HINT",          "OFTEN_SAME_TILE",
                  "FIGHT_BACK",    "CREATE_YOUR_OWN",   "TILE_BREAK_STREAK", "SWITCH_PLAYERS_OFTEN",
                  "COMPLETE_GAME", "ALL_LEVELS_SILVER", "ALL_LEVELS_GOLD"} {
    trophies["KARMA_MODE"] = trophy("Look Inward", "Check your achievements", 1, 1);
    trophies["SOLVED_PUZZLE"] = trophy("Smart Cookie", "Fully solve 10 puzzles", 0, 3);
    trophies["SOLVED_PUZZLE"]["target"] = 10;
    trophies["SOLVED_QUICKLY"] = trophy("Chased by a Ghost", "Solve a puzzle in 10 seconds", 0, 0);
    trophies["STUCK_ON_TILE"] = trophy("No Man is an Island", "Get stuck on a single tile", 3, 0);
    trophies["MANY_UNDOES"] = trophy("Groundhog Day", "Use undo 20 times in a puzzle", 1, 3);
    trophies["GOOD_BOY"] = trophy("Good Boy!", "Use Vuzeve to retrieve an orb", 1, 0);
    trophies["ASK_HINT"] = trophy("Help Us Help You", "Visit the hints page", 0, 1);
    trophies["SAVED_ORB"] = trophy("I Don't Need This", "Don't use all Determination Orbs", 0, 2);
    trophies["OFTEN_SAME_TILE"] =
        trophy("Just Passing Thru", "Stand on the same tile 5 times", 0, 2);
    trophies["FIGHT_BACK"] = trophy("Cloudbusting", "Drive away the Black Cloud", 2, 2);
    trophies["CREATE_YOUR_OWN"] =
        trophy("Creationism", "Create and test a puzzle in the editor", 2, 0);
    trophies["TILE_BREAK_STREAK"] = trophy("My Big Break", "Break 20 tiles in a row", 2, 1);
    trophies["SWITCH_PLAYERS_OFTEN"] = trophy("Indecisive", "Switch players 5 times", 2, 3);
    trophies["COMPLETE_GAME"] = trophy("Fat Lady Sings", "Complete the game", 1, 2);
    trophies["ALL_LEVELS_SILVER"] = trophy("Epiphany", "Complete all puzzles with 2 stars", 3, 1);
    trophies["ALL_LEVELS_GOLD"] =
        trophy("Transcendence", "Complete all puzzles with 3 stars", 3, 2);
    karma = newKarmaRecord();
}

const std::shared_ptr<ModeKarma>& ModeKarma::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeKarma>(std::make_shared<ModeKarma>());
    return *instance;
}

nlohmann::json ModeKarma::newKarmaRecord() {
    return {{"kp", 0}, {"trophies", nlohmann::json::object()}};
}

bool ModeKarma::isKarmaRecord(const nlohmann::json& record) {
    if (!record.is_object()) return false;
    auto kp = record.find("kp");
    auto counts = record.find("trophies");
    return kp != record.end() && kp->is_number() && counts != record.end() && counts->is_object();
}

void ModeKarma::initKarma() {
    const nlohmann::json stored = velm::Settings::getInstance().get("karma", nullptr);
    if (stored.is_null()) {
        karma = newKarmaRecord();
    } else if (isKarmaRecord(stored)) {
        karma = stored;
    } else {
        velm::Velm::log("Stored karma is not a karma record; starting a new one");
        karma = newKarmaRecord();
    }
}

void ModeKarma::saveSettings() {
    velm::Settings::getInstance().set("karma", karma);
}

int ModeKarma::trophyCount(const std::string& id) const {
    const nlohmann::json& counts = karma.at("trophies");
    auto found = counts.find(id);
    if (found == counts.end() || !found->is_number()) return 0;
    const double count = found->get<double>();
    return count >= 0 && count <= GOT_TROPHY_VALUE ? static_cast<int>(count) : 0;
}

bool ModeKarma::hasTrophy(const std::string& id) const {
    return trophyCount(id) == GOT_TROPHY_VALUE;
}

void ModeKarma::fireTrophyEvent(const std::string& id) {
    velm::Velm::log("Trophy Event: " + id);
    auto found = trophies.find(id);
    if (found == trophies.end()) {
        velm::Velm::log("Tried to add unknown trophy " + id);
        return;
    }
    int count = trophyCount(id);
    if (count < GOT_TROPHY_VALUE) {
        ++count;
        velm::Velm::log("n = " + std::to_string(count));
        karma["trophies"][id] = count;
        auto target = found->find("target");
        if (target == found->end() || *target == count) gainTrophy(id);
    }
    saveSettings();
}

void ModeKarma::gainTrophy(const std::string& id) {
    if (id != "CREATE_YOUR_OWN") {
        const ModeGame& game = *ModeGame::getInstance();
        if (game.editMode || game.isTestingLevel()) return;
    }
    karma["trophies"][id] = GOT_TROPHY_VALUE;
    velm::Velm::log("Gained trophy " + id);
    RemoteLog::write("Achieved " + id, 1);
    gainKarmaPoints(KP_PER_INSIGHT);
}

void ModeKarma::gainKarmaPoints(int points) {
    if (points == 0) return;
    karma["kp"] = karma["kp"].get<long long>() + points;
    saveSettings();
}
