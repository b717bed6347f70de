/*
 * Plays the same board and moves through the game engine and the rule core, compares the full
 * boards after each move, and shrinks a failing trial. play drives both sides. It rebuilds the
 * engine from the level and reads its board back as the core's starting copy. Then it applies each
 * move to the core copy and to the engine and diffs them. runRandom records random moves into the
 * trial, run replays one, and shrink calls run again and again, keeping each simplification that
 * still fails.
 */
#include "tools/core/game/Differential.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "solver/BoardGenerator.h"
#include "solver/MoveList.h"
#include "solver/core/CoreRules.h"

namespace {

// Upper bound on replays in shrink; it is checked only between whole passes, so the last pass may
// run past it.
constexpr int MAX_SHRINK_RUNS = 3000;

std::string squareText(const CoreBoard::Square& s) {
    std::ostringstream out;
    out << "kind " << static_cast<int>(s.kind()) << " colour " << s.color()
        << (s.cracked() ? " cracked" : "") << (s.orb() ? " orb" : "");
    return out.str();
}

std::string pieceText(const CoreBoard::Piece& p) {
    std::ostringstream out;
    out << "(" << int{p.x} << "," << int{p.y} << ")" << (p.active ? " active" : " gone")
        << (p.orb ? " orb" : "") << (p.selectable ? " selectable" : "");
    return out.str();
}

BoardMove toMove(CoreMove move) {
    return BoardMove{move.character, move.dx, move.dy, move.power};
}

// The moves that may be tried on a board: a character on it that may be chosen, any direction,
// the power key half the time while an orb is carried.
CoreMove randomMove(const CoreBoard& board, std::mt19937_64& random) {
    std::vector<int> who;
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i)
        if (board.pieces[static_cast<std::size_t>(i)].active &&
            board.pieces[static_cast<std::size_t>(i)].selectable)
            who.push_back(i);
    // The -1 character tells play to stop: no character can be moved.
    if (who.empty()) return CoreMove{-1, 0, 0, false};
    const int character = who[random() % who.size()];
    const bool orb = board.pieces[static_cast<std::size_t>(character)].orb;
    const bool power = orb && std::uniform_real_distribution<double>(0, 1)(random) < 0.5;
    // random() % 4 picks the direction index passed to CoreMove::make.
    return CoreMove::make(character, static_cast<int>(random() % 4), power);
}

}  // namespace

std::string Differential::differences(const CoreBoard& game, const CoreBoard& core) {
    std::ostringstream out;
    for (int i = 0; i < CoreBoard::SQUARES; ++i) {
        const auto& a = game.squares[static_cast<std::size_t>(i)];
        const auto& b = core.squares[static_cast<std::size_t>(i)];
        if (!(a == b))
            out << "  square (" << i % CoreBoard::COLUMNS << "," << i / CoreBoard::COLUMNS
                << "): game " << squareText(a) << ", core " << squareText(b) << "\n";
    }
    // Only the game board's pieceCount pieces are compared; entries past it are ignored.
    for (int i = 0; i < game.fixed.pieceCount; ++i) {
        const auto& a = game.pieces[static_cast<std::size_t>(i)];
        const auto& b = core.pieces[static_cast<std::size_t>(i)];
        if (!(a == b))
            out << "  piece " << i << ": game " << pieceText(a) << ", core " << pieceText(b)
                << "\n";
    }
    const auto counter = [&out](const char* name, int a, int b) {
        if (a != b) out << "  " << name << ": game " << a << ", core " << b << "\n";
    };
    counter("tiles", game.numberOfTiles, core.numberOfTiles);
    counter("blocks placed", game.blocksPlaced, core.blocksPlaced);
    counter("black clouds", game.bcTiles, core.bcTiles);
    // The solved flags are compared as 0 or 1.
    counter("solved", game.complete, core.complete);
    counter("sparks", game.sparks, core.sparks);
    return out.str();
}

std::string Differential::describe(const Trial& trial) {
    std::vector<BoardMove> moves;
    for (const CoreMove& move : trial.moves)
        moves.push_back(toMove(move));
    return "level " + trial.level.dump() + "\nmoves:\n" + formatMoveList(moves);
}

std::string Differential::play(const Trial& trial, uint64_t seed, int randomMoves,
                               std::vector<CoreMove>* chosen) {
    // The engine is rebuilt from the level on each play, and the core starts from the engine's own
    // reading, so both begin from the same board.
    engine_.build(trial.level);
    CoreBoard core = engine_.read();
    std::mt19937_64 random(seed);
    // Random mode plays up to randomMoves; replay plays the recorded list.
    const int count = chosen ? randomMoves : static_cast<int>(trial.moves.size());
    for (int i = 0; i < count && !core.complete; ++i) {
        const CoreMove move =
            chosen ? randomMove(core, random) : trial.moves[static_cast<std::size_t>(i)];
        if (move.character < 0) break;
        const auto& who = core.pieces[static_cast<std::size_t>(move.character)];
        // A shrunk board may have lost the character a move was for.
        if (!who.active || !who.selectable) continue;
        // Skipped moves and the stopping move are never recorded.
        if (chosen) chosen->push_back(move);
        // The core plays on its own copy first; the engine then gets the same move and reports
        // whether its board came to rest.
        const CoreRules::Result result = rules_.play(core, move);
        const bool settled = engine_.play(move);
        std::ostringstream where;
        where << "after move " << i + 1 << " (" << formatMove(toMove(move)) << ")";
        // Disagreement on settling is reported before any board comparison.
        if (settled != (result != CoreRules::Result::NEVER_SETTLES))
            return where.str() + ": the game " + (settled ? "settled" : "never settled") +
                   ", the core " + (settled ? "did not" : "did");
        // When neither side settled there is no resting board to compare, so the trial ends as
        // agreeing.
        if (!settled) break;
        const std::string diff = differences(engine_.read(), core);
        if (!diff.empty()) return where.str() + ":\n" + diff;
    }
    return "";
}

std::string Differential::runRandom(uint64_t seed, int moves, Trial& trial) {
    BoardGenerator generator(seed);
    trial.level = generator.mixed({});
    trial.moves.clear();
    // The seed drives both the board generator and the move choice, so one seed reproduces the
    // whole trial.
    return play(trial, seed, moves, &trial.moves);
}

std::string Differential::run(const Trial& trial) {
    // Seed and count go unused when no list is passed in.
    return play(trial, 0, 0, nullptr);
}

Differential::Trial Differential::shrink(Trial trial) {
    int runs = 0;
    // Every replay counts toward MAX_SHRINK_RUNS.
    const auto fails = [&](const Trial& candidate) {
        ++runs;
        return !run(candidate).empty();
    };
    // Each simplification is tried in turn; one that keeps the difference is kept.
    const auto attempt = [&](const std::function<bool(Trial&)>& change) {
        Trial candidate = trial;
        if (!change(candidate) || !fails(candidate)) return false;
        trial = std::move(candidate);
        return true;
    };
    bool smaller = true;
    while (smaller && runs < MAX_SHRINK_RUNS) {
        smaller = false;
        // Moves are dropped from the last back, so erasing one leaves the indices still to try
        // pointing at the same moves.
        for (std::size_t i = trial.moves.size(); i-- > 0;)
            smaller |= attempt([i](Trial& t) {
                if (i >= t.moves.size()) return false;
                t.moves.erase(t.moves.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            });
        // Up to the first eight entries of each list are tried, one removal per attempt.
        for (const char* key : {"powerPellets", "crystals"})
            for (std::size_t i = 0; i < 8; ++i)
                smaller |= attempt([key, i](Trial& t) {
                    if (!t.level.contains(key) || i >= t.level[key].size()) return false;
                    t.level[key].erase(i);
                    return true;
                });
        for (const char* key :
             {"special", "finalLevel", "noAscend", "cantSelectChar", "swapHumans"})
            smaller |= attempt([key](Trial& t) { return t.level.erase(key) > 0; });
        for (int row = 0; row < CoreBoard::ROWS; ++row)
            for (int column = 0; column < CoreBoard::COLUMNS; ++column)
                smaller |= attempt([row, column](Trial& t) {
                    std::string text = t.level["board"][static_cast<std::size_t>(row)];
                    char& c = text[static_cast<std::size_t>(column)];
                    // Already a hole: nothing to try, so no replay is spent.
                    if (c == '.') return false;
                    c = '.';
                    t.level["board"][static_cast<std::size_t>(row)] = text;
                    return true;
                });
    }
    return trial;
}
