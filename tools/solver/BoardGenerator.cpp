/*
 * Builds random level records from one seeded 64-bit Mersenne Twister. Every random choice goes
 * through below, chance and pick, so changing the order or number of draws changes every board a
 * seed gives. puzzle grows one connected patch of tiles on an empty board, then turns tile squares
 * into start letters and neighbouring holes into exit letters. mixed fills a random rectangle from
 * a weighted letter pool and places characters on it. It then adds orbs, blocks, a special mode
 * and level flags as extra record keys.
 */
#include "solver/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "world/Constants.h"

namespace {

// Board size comes from the game's constants, so generated rows match the width and height the
// game builds.
constexpr int COLUMNS = Constants::BOARDW;
constexpr int ROWS = Constants::BOARDH;
constexpr char HOLE = '.';
// The four orthogonal neighbours as {column, row} offsets.
constexpr std::array<std::array<int, 2>, 4> STEPS{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// Start letters (on a tile) and exit letters by character.
constexpr std::array<char, 3> START{'p', 'P', 't'};
// Indexed by character number, like START and TILE: character 1 starts on 'P', exits at 'E' and
// owns tile letter '2'.
constexpr std::array<char, 3> EXIT{'e', 'E', 'x'};
constexpr std::array<char, 3> TILE{'1', '2', '+'};

// The letters of a mixed board, each as often as it stands here.
constexpr std::string_view MIXED_LETTERS = "1111222+++###eExXooccCCwWBB..";

}  // namespace

// Takes the raw 64-bit draw modulo bound, giving 0..bound-1; for example, below(4) gives 0 to 3.
// bound must be positive.
int BoardGenerator::below(int bound) {
    return static_cast<int>(random_() % static_cast<uint64_t>(bound));
}

// One uniform draw in [0, 1) compared with p, so p = 0 never succeeds and p = 1 always does.
bool BoardGenerator::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

// Collects every matching square in row-major order, then chooses one uniformly. column and row
// are left untouched when nothing matches.
bool BoardGenerator::pick(const Rows& rows, const std::string& letters, int& column, int& row) {
    std::vector<std::pair<int, int>> found;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (letters.find(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) !=
                std::string::npos)
                found.emplace_back(c, r);
    if (found.empty()) return false;
    std::tie(column, row) = found[static_cast<std::size_t>(below(static_cast<int>(found.size())))];
    return true;
}

// The record holds only the key "board"; callers add other keys afterwards.
LevelRecord BoardGenerator::record(const Rows& rows) {
    return LevelRecord{{"board", rows}};
}

// Starts from an all-hole board, so every square outside the patch and its exits stays a hole.
LevelRecord BoardGenerator::puzzle(const Puzzle& options) {
    Rows rows(ROWS, std::string(COLUMNS, HOLE));
    // One patch grown square by square from a random start, so every tile joins the others.
    std::vector<std::pair<int, int>> patch{{below(COLUMNS), below(ROWS)}};
    // Clamped to at least one tile and at most all squares but three, so holes remain for exits.
    // With tiles = 0, the patch still has one tile.
    const int size = std::clamp(options.tiles, 1, COLUMNS * ROWS - 3);
    // One palette entry per character, by character number modulo 3. With characters {0, 1} the
    // palette is "1", "2", "+", so each tile is one of those three with equal odds.
    std::vector<std::string> palette;
    for (const int who : options.characters)
        palette.emplace_back(1, TILE[static_cast<std::size_t>(who % 3)]);
    // Two humans also share tiles both may break.
    if (options.characters.size() > 1) palette.emplace_back(1, TILE[2]);
    const auto tileLetter = [&] {
        return palette[static_cast<std::size_t>(below(static_cast<int>(palette.size())))][0];
    };
    rows[static_cast<std::size_t>(patch[0].second)][static_cast<std::size_t>(patch[0].first)] =
        tileLetter();
    // Picks a random patch square and a random direction, and retries when the target is off the
    // board or already filled. The loop ends once the patch reaches size; since the patch is
    // smaller than the board, some patch square always has a hole beside it.
    while (static_cast<int>(patch.size()) < size) {
        const auto [c, r] = patch[static_cast<std::size_t>(below(static_cast<int>(patch.size())))];
        const auto& step = STEPS[static_cast<std::size_t>(below(4))];
        const int nc = c + step[0];
        const int nr = r + step[1];
        if (nc < 0 || nc >= COLUMNS || nr < 0 || nr >= ROWS) continue;
        char& cell = rows[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
        if (cell != HOLE) continue;
        cell = tileLetter();
        patch.emplace_back(nc, nr);
    }
    // Starts replace randomly chosen tile squares. Start letters are not in "12+", so two
    // characters never share a start, and a character gets no start when no tile is left (for
    // example, tiles = 1 with two characters).
    for (const int who : options.characters) {
        int c = 0, r = 0;
        if (pick(rows, "12+", c, r))
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                START[static_cast<std::size_t>(who % 3)];
    }
    // Each exit beside the patch, on a square of its own.
    for (const int who : options.characters) {
        // Rebuilt for each exit, so the exit just placed is no longer a hole. A hole next to
        // several patch squares is listed once per neighbour and so is chosen more often.
        std::vector<std::pair<int, int>> beside;
        for (const auto& [c, r] : patch)
            for (const auto& step : STEPS) {
                const int nc = c + step[0];
                const int nr = r + step[1];
                if (nc >= 0 && nc < COLUMNS && nr >= 0 && nr < ROWS &&
                    rows[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)] == HOLE)
                    beside.emplace_back(nc, nr);
            }
        // When no hole touches the patch, this character and all later ones get no exit.
        if (beside.empty()) break;
        const auto [c, r] =
            beside[static_cast<std::size_t>(below(static_cast<int>(beside.size())))];
        rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            EXIT[static_cast<std::size_t>(who % 3)];
    }
    return record(rows);
}

// Adds count blocks, each on a random square whose letter is in the list (holes included, start
// letters excluded), and stops early when no such square exists. Each block is [column, row],
// [column, row, bomb] or [column, row, bomb, n] with n in 0..2, with equal odds for the three
// forms. The 0.3 bomb draw happens for every block.
void BoardGenerator::addBlocks(const Rows& rows, int count, nlohmann::json& crystals) {
    for (int i = 0; i < count; ++i) {
        int c = 0, r = 0;
        if (!pick(rows, "12+#eExXoBcCwW.", c, r)) return;
        const bool bomb = chance(0.3);
        switch (below(3)) {
            case 0:
                crystals.push_back({c, r});
                break;
            case 1:
                crystals.push_back({c, r, bomb});
                break;
            default:
                crystals.push_back({c, r, bomb, below(3)});
                break;
        }
    }
}

LevelRecord BoardGenerator::mixed(const Mixed& options) {
    Rows rows(ROWS, std::string(COLUMNS, HOLE));
    // Mostly small boards, where the characters, blocks and orbs meet often.
    const bool small = chance(0.7);
    // Small boards are 3..6 wide and 2..4 high; others are 3..COLUMNS wide and 2..ROWS high. For
    // example, below(COLUMNS - 2) spans 0..COLUMNS - 3, and adding 3 gives 3..COLUMNS.
    const int width = small ? 3 + below(4) : 3 + below(COLUMNS - 2);
    const int height = small ? 2 + below(3) : 2 + below(ROWS - 1);
    // left ranges over 0..COLUMNS - width and top likewise, so the rectangle always lies on the
    // board.
    const int left = below(COLUMNS - width + 1);
    const int top = below(ROWS - height + 1);
    // Each square is drawn on its own from the pool, so '1', listed four times, is four times as
    // likely as 'e', listed once.
    for (int r = top; r < top + height; ++r)
        for (int c = left; c < left + width; ++c)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                MIXED_LETTERS[static_cast<std::size_t>(
                    below(static_cast<int>(MIXED_LETTERS.size())))];

    // options.finalLevel is a probability, turned into a yes-or-no here.
    const bool finalLevel = chance(options.finalLevel);
    nlohmann::json crystals = nlohmann::json::array();
    if (finalLevel) {
        // The final level's two target holes with a block below each, and its centre.
        for (const int c : {7, 8}) {
            rows[3][static_cast<std::size_t>(c)] = HOLE;
            rows[4][static_cast<std::size_t>(c)] = '+';
            rows[5][static_cast<std::size_t>(c)] = '+';
            // Each target block sits at row 4 of its column, with a 0.2 bomb chance. These fixed
            // squares are written whether or not they lie inside the rectangle.
            crystals.push_back({c, 4, chance(0.2), below(3)});
        }
        rows[3][5] = '+';
        rows[3][6] = '+';
    }

    // Characters: a random set of at least the minimum, each starting on a square it may stand
    // on (a start letter makes a tile or an exit of its own).
    std::vector<int> who{0, 1, 2};
    std::shuffle(who.begin(), who.end(), random_);
    // For minCharacters 1 this is 1 + below(3), so one to three characters; minCharacters 3 always
    // gives three.
    const int count = std::clamp(options.minCharacters + below(4 - options.minCharacters), 1, 3);
    // A final level needs character 2. If the shuffle left it outside the first count entries, it
    // replaces the first; since 2 was not among them, the set stays free of duplicates.
    if (finalLevel && std::find(who.begin(), who.begin() + count, 2) == who.begin() + count)
        who[0] = 2;
    for (int i = 0; i < count; ++i) {
        const int character = who[static_cast<std::size_t>(i)];
        int c = 0, r = 0;
        // The stand-on letters exclude start letters, so characters never share a start. When no
        // such square is left, the remaining characters are dropped.
        if (!pick(rows, "12+#eExXoB", c, r)) break;
        // Characters 0 and 2 start on an exit ('q' or 'u') 15% of the time; character 1 never
        // does.
        const bool onExit = character != 1 && chance(0.15);
        rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            onExit ? (character == 0 ? 'q' : 'u') : START[static_cast<std::size_t>(character)];
    }
    if (finalLevel) {
        // The humans below the blocks, ready to push them home, and Vuzeve beside the centre.
        for (std::string& text : rows)
            for (char& c : text)
                if (std::string_view("pPtqu").find(c) != std::string_view::npos) c = '+';
        // Every earlier start letter has just become a plain '+'. Both humans are placed even when
        // the drawn set left them out, and 't' overwrites the '+' written at row 3, column 6.
        rows[5][7] = 'p';
        rows[5][8] = 'P';
        rows[3][6] = 't';
    }
    LevelRecord level = record(rows);

    nlohmann::json orbs = nlohmann::json::array();
    // Zero to five tries, each adding an orb on a random eligible square when one exists.
    // powerPellets and crystals are written only when non-empty.
    for (int i = below(6); i > 0; --i) {
        int c = 0, r = 0;
        if (pick(rows, "12+#eExXoBpPtcC.", c, r)) orbs.push_back({c, r});
    }
    if (!orbs.empty()) level["powerPellets"] = orbs;
    addBlocks(rows, below(5), crystals);
    if (!crystals.empty()) level["crystals"] = crystals;
    // A special mode, when drawn, is 1 to 7.
    if (chance(options.specialMode)) level["special"] = 1 + below(7);
    if (finalLevel) level["finalLevel"] = true;
    if (chance(options.noAscend)) level["noAscend"] = true;
    // cantSelectChar holds a character number from 0 to 2.
    if (chance(options.cantSelect)) level["cantSelectChar"] = below(3);
    if (chance(options.swapHumans)) level["swapHumans"] = true;
    return level;
}
