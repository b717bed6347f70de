/*
 * Turns a committed solution's text into moves that carry their formatted text and source line,
 * reads that text from a level's file in a folder, and counts the Space presses that make a target
 * character current. parse leaves the per-line work to parseMoveList and only adds each move's
 * formatted text plus an error when no move is found. ofLevel reads through SolutionFiles and puts
 * the file's path in front of every error. switchesTo stands apart from the others and uses
 * characterName only for its messages.
 */
#include "SolutionMoves.h"

#include <array>
#include <optional>

#include "levels/SolutionFiles.h"
#include "solver/MoveList.h"

namespace solution_moves {

namespace {

// Indices 0, 1 and 2 are the character numbers; characterName and the target check in switchesTo
// are both bounded by this array's size.
constexpr std::array<const char*, 3> NAMES{"Vud", "Virovave", "Vuzeve"};

// Stores the reason only when the caller gave somewhere to put it; switchesTo ignores the false
// and returns -1 itself.
bool fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

// Any number outside 0..2, negatives included, gives "no character" instead of indexing past the
// array.
const char* characterName(int character) {
    return character >= 0 && character < static_cast<int>(NAMES.size())
               ? NAMES[static_cast<std::size_t>(character)]
               : "no character";
}

Solution parse(const std::string& text) {
    Solution solution;
    const MoveListParse list = parseMoveList(text);
    // On a bad line the returned solution holds only the error, with no move from the good lines
    // before it.
    if (!list.ok()) {
        solution.error = list.error;
        return solution;
    }
    // moves and lines are indexed together, so parseMoveList must yield one line number per move.
    for (std::size_t i = 0; i < list.moves.size(); ++i)
        solution.moves.push_back({list.moves[i], formatMove(list.moves[i]), list.lines[i]});
    // A text of only comments and blank lines parses without error but is still refused.
    if (solution.moves.empty()) solution.error = "it holds no move";
    return solution;
}

Solution ofLevel(int level, const std::filesystem::path& folder) {
    const SolutionFiles files(folder.string());
    std::string why;
    bool missing = false;
    // missing is set when the file is absent; otherwise why carries the reason the read was
    // refused.
    const std::optional<std::string> text = files.read(level, &why, &missing);
    if (!text) {
        Solution none;
        // The absent-file message carries no path prefix, so callers can tell it apart by its
        // start.
        none.error = missing ? "there is no committed solution " + files.pathOf(level)
                             : files.pathOf(level) + ": " + why;
        return none;
    }
    Solution solution = parse(*text);
    if (!solution.error.empty()) solution.error = files.pathOf(level) + ": " + solution.error;
    return solution;
}

int switchesTo(int current, int target, const std::vector<bool>& choosable, std::string* why) {
    const int count = static_cast<int>(choosable.size());
    // Indices outside choosable count as not choosable, which keeps every lookup in range.
    const auto may = [&](int i) { return i >= 0 && i < count && choosable[std::size_t(i)]; };
    // The target is checked against the character count, not choosable's size, because choosable
    // may go on past the characters.
    if (target < 0 || target >= static_cast<int>(NAMES.size())) {
        fail(why, "no character is number " + std::to_string(target));
        return -1;
    }
    if (!may(target)) {
        fail(why, std::string(characterName(target)) + " cannot be chosen on the board now");
        return -1;
    }
    // current must index choosable but need not itself be choosable.
    if (current < 0 || current >= count) {
        fail(why, "no character is current, so Space chooses none");
        return -1;
    }
    // Space walks the entities in order from the current one, wrapping, to the next that may be
    // chosen: the target, which may be, is always reached within one round.
    int presses = 0;
    // Example: from 2 to 1 with {true, true, true, false}, index 3 is skipped and the first press
    // lands on 0, and the second on 1, giving 2. When current equals target, the result is 0.
    for (int at = current; at != target; ++presses) {
        int offset = 1;
        // Ends because the target is in range and choosable, so the wrap always meets it within
        // count steps.
        while (!may((at + offset) % count))
            ++offset;
        at = (at + offset) % count;
    }
    return presses;
}

}  // namespace solution_moves
