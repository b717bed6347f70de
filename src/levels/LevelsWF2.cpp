/*
 * Fills the catalogue of the built-in game: four chapters and 93 level records, one per entry of
 * NAMES. Each record merges in its board, tooltips and story from the built-in tables, looked up
 * by level index. The constructor calls build, which runs initLevels and then the base passes that
 * copy story fields and mark bonus levels. Per-level flags are set last, by index, once every
 * record exists.
 */
#include "levels/LevelsWF2.h"

#include <initializer_list>

#include "framework/Text.h"
#include "levels/BuiltInBoards.h"
#include "levels/BuiltInTooltips.h"
#include "levels/StoryScenes.h"

namespace {

// This index is both the start of the last chapter and the record that carries "firstSpiceLevel".
// It also decides which names are stored as "title" rather than "devTitle".
constexpr int FIRST_BONUS_LEVEL = 75;

// Working names of the story levels, then the titles of the bonus levels, in play order.
constexpr const char* NAMES[] = {
    // After the Crash
    "Basics 1", "Basics 2", "Basics 3", "Supportive Tiles 1", "Basics 4", "Supportive Tiles 2",
    "TBD", "Supportive Tiles 3", "TBD", "Standing on same tile 1", "Standing on same tile 2",
    "Zen Tiles 1", "Standing on same tile 5", "Jump 1", "Standing on same tile 4", "Zen Tiles 2",
    "Jump 2", "Zen Tiles 4", "Jump 3", "Virovave intermezzo 1",
    "Onverwacht dat je eerst over de exit heen moet om 'm uit te spelen:",
    "destructable tiles, 1 block", "Jump 5 (VUD ONLY)", "multi-block push intro", "Jump 4",
    "multi-block push 2", "Black Cloud 1", "Black Cloud 2", "Virovave blocks", "Black Cloud 3",
    // Before the Storm
    "Diagonal Step 1", "Diagonal Step 2", "Diagonal Step 4", "Virovave saves Vud", "Two Humans 1",
    "Two Humans 1a", "Two Humans 2", "Two Humans 3", "Sharing Tiles 1", "Sharing Tiles 2",
    "Sharing Tiles 3", "Fetch 1", "Fetch 2", "Jump + Cloud", "Diagonal + Cloud 1", "Pellet Combo 1",
    "Pellet Combo 2", "Pellet Combo 3", "Pellet Combo 3", "Lonely Tiles 1", "Lonely Tiles 4",
    "Dark Cloud return 1", "Dark Cloud return 2", "Black Cloud tiles / Light bombs 1 (VUD ONLY)",
    "Black Cloud tiles / Light bombs 2",
    // To the Future
    "Lonely Tiles 3", "Lonely Tiles 2", "Lonely Tiles 5", "Lonely Tiles 6",
    "3 eilandjes, characters moeten oversteken met blokken", "Diagonal + Lonely Tiles 1",
    "Diagonal + Lonely Tiles 2", "Push + Cloud 1", "Push + Cloud 2 (VUD+VUZEVE)",
    "2 lightbombs plaatsen, staan langs randen", "Pushable light bombs 1", "Pushable light bombs 2",
    "Diagonal + Cloud 2 (VUZEVE+VIROVAVE)", "4 blokken, grijze tegels, brug naar exit",
    "Push for orb 1", "Eentje steekt over, helpt de ander",
    "Eigen eiland, bommen in juiste volgorde af laten gaan",
    "7 blokken, samenwerken om een brug van 5 blokken te bouwen",
    "Lonely tiles, pellets & lightbombs", "3 spelers, B&I moeten lightbombs plaatsen voor M",
    // Spice of Life
    "Yo, I'll Solve It", "Icy Dead People", "Hamilton's Revenge", "Giant Leap For Benkind",
    "Conclusions That You Could Jump To", "Soko Belle", "Soko Bridge", "Who's walking whom?",
    "Complimentary Colour", "Leaving Your Mark", "Through the Looking Glass",
    "Failure to Communicate", "Soko Blast", "Frost Bites", "Three's a crowd", "Couleur Locale",
    "Island Hopping", "Meet in the Middle"};

// Overwrites any existing value of field on each listed record. Every index must be below
// levels.size(), so this is called only after all records are pushed.
void setFlag(std::vector<LevelRecord>& levels, std::initializer_list<int> indexes,
             const char* field, const nlohmann::json& value) {
    for (int i : indexes)
        levels[static_cast<size_t>(i)][field] = value;
}

}  // namespace

LevelsWF2::LevelsWF2() {
    // build runs here rather than in the Levels constructor, because a virtual call made while the
    // base is being constructed would reach Levels::initLevels instead of this override.
    build();
}

void LevelsWF2::initLevels() {
    // The starts 0, 30, 55 and 75 split the 93 names into chapters of 30, 25, 20 and 18 levels,
    // matching the headings in NAMES.
    chapterStartLevel = {0, 30, 55, FIRST_BONUS_LEVEL};
    chapterTitle.clear();
    for (const char* title :
         {"After the Crash", "Before the Storm", "To the Future", "Spice of Life"}) {
        chapterTitle.push_back(velm::Text::T(title));
    }
    story.clear();
    // Holds one entry per index below StoryScenes::LEVELS; a level without a scene gets null,
    // which mergeStories skips.
    for (int i = 0; i < StoryScenes::LEVELS; ++i) {
        const StoryScene* scene = StoryScenes::of(i);
        story.push_back(scene ? scene->record() : nlohmann::json());
    }
    // Clearing each list first keeps a repeated initLevels call from appending duplicates.
    levels.clear();
    for (const char* name : NAMES) {
        const int index = static_cast<int>(levels.size());
        LevelRecord record{{index >= FIRST_BONUS_LEVEL ? "title" : "devTitle", name}};
        // json::update copies the board fields over the name, replacing any key both share. An
        // index outside the board list gives an empty object, which changes nothing.
        record.update(BuiltInBoards::forLevel(index));
        nlohmann::json tooltips = BuiltInTooltips::forLevel(index);
        // A null from BuiltInTooltips leaves "tooltips" absent; markBonusLevels later creates it
        // as an array on the bonus levels.
        if (!tooltips.is_null()) record["tooltips"] = std::move(tooltips);
        levels.push_back(std::move(record));
    }
    setFlag(levels, {14, 26, 27, 29, 45, 53, 54, 64, 65, 66, 71, 72, 73, 74}, "showBlackCloud",
            true);
    setFlag(levels, {8, 9, 10, 17}, "swapHumans", true);
    setFlag(levels, {74}, "finalLevel", true);
    setFlag(levels, {29}, "noAscend", true);
    setFlag(levels, {33}, "noSolvedQuickly", true);
    setFlag(levels, {33}, "cantSelectChar", 0);
    setFlag(levels, {33}, "blackCloudAnim", false);
    // This flag must already be on the record when build reaches markBonusLevels, which marks
    // every level from here to the end.
    setFlag(levels, {FIRST_BONUS_LEVEL}, "firstSpiceLevel", true);
    setFlag(levels, {75}, "special", 7);
    setFlag(levels, {78}, "special", 2);
}
