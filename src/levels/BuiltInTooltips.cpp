/*
 * Builds the scripted tooltip lists of the built-in levels as JSON, one array per level index.
 * Each element is an object with the display text, an optional second wording for touch controls
 * under "touch", an optional width, an "arrow" of four numbers, an optional "shortArrow" flag, and
 * "showOn"/"hideOn" triggers. A trigger is an array whose first string names the event kind
 * ("time", "touch", "switch", "break", "both", "orbtransfer"), followed by that event's numbers.
 * Lists that teach in steps chain their hints by giving one hint's hideOn the same trigger as the
 * next hint's showOn.
 */
#include "levels/BuiltInTooltips.h"

namespace {

using nlohmann::json;

// The bonus chapter's rule reminders all stand top left from the second to the tenth second.
json bonusHint(const char* text) {
    // Only text, arrow and the two timed triggers are set; width and shortArrow stay absent,
    // unlike most of the hand-written entries below.
    return {{"text", text},
            {"arrow", {200, 100, 0, 0}},
            {"showOn", {"time", 20}},
            {"hideOn", {"time", 100}}};
}

// The three hints form a chain. The first hides on the "touch" trigger 4, 1 and the second shows
// on that same trigger. The second then hides on "switch" and the third shows on it, so each hint
// hides at the moment the next one appears. The first two give a separate touch wording; the third
// has one wording for both kinds of control.
json level0() {
    return json::array({{{"text", "Walk Vud to his exit\n(arrow keys)"},
                         {"touch", "Walk Vud to his exit\n(tap adjacent tiles)"},
                         {"width", 450},
                         {"arrow", {750, 200, 1, 1}},
                         {"shortArrow", false},
                         {"hideOn", {"touch", 4, 1}}},
                        {{"text", "Click to switch character\n(or press Space)"},
                         {"touch", "Tap to switch character"},
                         {"width", 350},
                         {"arrow", {230, 400, -1, 0}},
                         {"shortArrow", true},
                         {"showOn", {"touch", 4, 1}},
                         {"hideOn", {"switch"}}},
                        {{"text", "Move Vuzeve to his exit.\nBreak all tiles!"},
                         {"width", 350},
                         {"arrow", {860, 430, 1, 0}},
                         {"shortArrow", true},
                         {"showOn", {"switch"}},
                         {"hideOn", {"touch", 7, 3}}}});
}

// The first hint has only timed triggers, showing at 40 and hiding at 120. The second has no
// showOn and hides on "touch" 1, 0, which is also the third hint's showOn, so the third takes its
// place. The third has no hideOn entry.
json level1() {
    return json::array({{{"text", "Just undo a few\nmoves if you\nget stuck!"},
                         {"width", 400},
                         {"arrow", {230, 280, -1, 0}},
                         {"showOn", {"time", 40}},
                         {"hideOn", {"time", 120}}},
                        {{"text", "Try to break all tiles.\nEnd at Vud's exit."},
                         {"width", 320},
                         {"arrow", {800, 330, -1, 0}},
                         {"hideOn", {"touch", 1, 0}}},
                        {{"text", "Switch (press Space) and do the same for Vuzeve."},
                         {"touch", "Tap switch button and do the same for Vuzeve."},
                         {"width", 320},
                         {"arrow", {740, 650, 1, 0}},
                         {"showOn", {"touch", 1, 0}}}});
}

// The first three hints share the hide time 120 while their show times step from none through 40
// to 60, so they appear one after another and leave together. The undo hint has only a showOn of
// 250.
json level2() {
    return json::array({{{"text", "Switch characters\nat any time."},
                         {"width", 280},
                         {"arrow", {120, 450, -1, -1}},
                         {"hideOn", {"time", 120}}},
                        {{"text", "Vud goes here"},
                         {"arrow", {970, 440, -1, 0}},
                         {"shortArrow", true},
                         {"showOn", {"time", 40}},
                         {"hideOn", {"time", 120}}},
                        {{"text", "Vuzeve goes here"},
                         {"arrow", {605, 630, -1, 0}},
                         {"shortArrow", true},
                         {"showOn", {"time", 60}},
                         {"hideOn", {"time", 120}}},
                        {{"text", "Undo (Backspace)"},
                         {"touch", "Undo"},
                         {"arrow", {190, 290, -1, -1}},
                         {"shortArrow", true},
                         {"showOn", {"time", 250}}}});
}

// Chained on "touch" 2, 3: the orb hint hides and the jump hint shows on it, and the jump hint
// then hides on "touch" 4, 3.
json level13() {
    return json::array({{{"text", "Pick up the orb and walk over here."},
                         {"arrow", {530, 340, -1, 1}},
                         {"hideOn", {"touch", 2, 3}}},
                        {{"text", "Hold Shift and press arrow key to jump."},
                         {"touch", "Swipe to jump."},
                         {"width", 320},
                         {"arrow", {700, 520, 1, 0}},
                         {"showOn", {"touch", 2, 3}},
                         {"hideOn", {"touch", 4, 3}}}});
}

// Both hints hide at 120; the second shows from 40 while the first has no showOn, so the two are
// listed as overlapping between 40 and 120.
json level34() {
    return json::array({{{"text", "Virovave breaks only the blue tiles."},
                         {"arrow", {705, 590, 1, -1}},
                         {"hideOn", {"time", 120}}},
                        {{"text", "Vud only the brown."},
                         {"width", 250},
                         {"arrow", {900, 350, -1, 0}},
                         {"showOn", {"time", 40}},
                         {"hideOn", {"time", 120}}}});
}

// Chained on "touch" 2, 3 like level13; the second hint hides on "orbtransfer", a trigger that
// carries no numbers.
json level41() {
    return json::array({{{"text", "Vuzeve can fetch\nan orb and give\nit to Vud."},
                         {"width", 400},
                         {"arrow", {570, 450, 1, -1}},
                         {"hideOn", {"touch", 2, 3}}},
                        {{"text", "Walk over Vud to transfer the orb."},
                         {"width", 280},
                         {"arrow", {850, 530, -1, 0}},
                         {"showOn", {"touch", 2, 3}},
                         {"hideOn", {"orbtransfer"}}}});
}

}  // namespace

// The index is the level's position in play order, the same index LevelsWF2 passes for each record
// it builds. Every call constructs a new value, so the caller may move or edit it.
json BuiltInTooltips::forLevel(int level) {
    switch (level) {
        case 0:
            return level0();
        case 1:
            return level1();
        case 2:
            return level2();
        case 3:
            return json::array(
                {{{"text", "Even if you have 1 or 2 tiles left,\nyou can still exit the puzzle."},
                  {"width", 420},
                  {"arrow", {0, 530, 0, 0}},
                  {"hideOn", {"time", 60}}}});
        case 4:
            return json::array({{{"text", "You can skip puzzles"},
                                 {"arrow", {230, 140, -1, 0}},
                                 {"hideOn", {"time", 100}}}});
        case 7:
            return json::array({{{"text", "Remember, you can skip any puzzle"},
                                 {"arrow", {230, 140, -1, 0}},
                                 {"hideOn", {"time", 100}}}});
        case 9:
            return json::array({{{"text", "Characters can stand on the same tile."},
                                 {"arrow", {530, 290, -1, -1}},
                                 {"hideOn", {"both", 2, 1}}}});
        case 11:
            return json::array({{{"text", "Only Vuzeve can walk\non cloud tiles."},
                                 {"width", 300},
                                 {"arrow", {570, 500, 1, -1}},
                                 {"hideOn", {"touch", 2, 3}}}});
        case 13:
            return level13();
        case 16:
            return json::array({{{"text", "You can only carry 1 orb at a time."},
                                 {"arrow", {300, 650, 0, 0}},
                                 {"hideOn", {"time", 90}}}});
        // Shown on "break" 1, 1 and hidden on "break" 2, 1, the only hint in the list whose showOn
        // and hideOn are both break events.
        case 30:
            return json::array({{{"text", "Hold Shift to tilt."},
                                 {"touch", "Swipe diagonally."},
                                 {"arrow", {540, 140, 0, 0}},
                                 {"showOn", {"break", 1, 1}},
                                 {"hideOn", {"break", 2, 1}}}});
        case 34:
            return level34();
        case 41:
            return level41();
        case 49:
            return json::array({{{"text", "Only one player can stand on the Lonely Tile."},
                                 {"width", 300},
                                 {"arrow", {880, 445, -1, 0}},
                                 {"shortArrow", true},
                                 {"hideOn", {"break", 4, 3}}}});
        case 52:
            return json::array({{{"text", "Remember, you can only hold one orb at a time."},
                                 {"arrow", {300, 170, 0, 0}},
                                 {"hideOn", {"time", 80}}}});
        case 62:
            return json::array({{{"text", "Blocks will float over clouds."},
                                 {"width", 500},
                                 {"arrow", {300, 260, 0, 0}},
                                 {"hideOn", {"time", 80}}}});
        // From 75 on, the bonus hints use bonusHint, except 80, which writes out the same times 20
        // and 100 by hand with its own width and arrow.
        case 75:
            return json::array({bonusHint("Vud cannot stop on ice tiles.")});
        case 78:
            return json::array({bonusHint("Vud will jump over 2 spaces instead of 1.")});
        case 80:
            return json::array({{{"text", "Remember, you can\npush multiple blocks!"},
                                 {"width", 300},
                                 {"arrow", {700, 400, 0, 0}},
                                 {"showOn", {"time", 20}},
                                 {"hideOn", {"time", 100}}}});
        case 83:
            return json::array({bonusHint("Step off gray tiles to colorize them.")});
        case 84:
            return json::array(
                {bonusHint("Gray tiles get the color of the player that steps off them first.")});
        case 85:
            return json::array(
                {bonusHint("Vud & Virovave will mirror each other's moves if possible.")});
        case 92:
            return json::array(
                {bonusHint("Using the orb still has a different effect for Vud & Virovave!")});
        // Every index without a case, inside the level range or not, yields JSON null rather than
        // an empty array; LevelsWF2 tests for null and leaves "tooltips" unset.
        default:
            return nullptr;
    }
}
