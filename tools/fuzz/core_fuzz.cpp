// Plays arbitrary moves on arbitrary boards through the solver's rule core, and searches small
// boards. Besides the sanitizers' checks: a refused move changes nothing; an unsolved settled
// board's count of breakable tiles is the count of its breakable squares; a packed board reads
// back as itself; a solve the search reports plays again to the same sparks.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "solver/core/CoreRules.h"
#include "solver/core/CoreSearch.h"

namespace {

constexpr int MAX_FUZZ_BLOCKS = 6;
constexpr int SEARCH_STATES = 300;

void check(bool condition) {
    if (!condition) std::abort();
}

int breakableSquares(const CoreBoard& board) {
    int count = 0;
    for (const CoreBoard::Square& s : board.squares) {
        const SquareType kind = s.kind();
        const bool breakableKind = kind == SquareType::TILE || kind == SquareType::EXCLUSIVE ||
                                   kind == SquareType::LIGHT_BOMB;
        if (breakableKind && s.color() != CoreBoard::GRAY) ++count;
    }
    return count;
}

CoreBoard::Piece piece(FuzzedDataProvider& data, bool active) {
    CoreBoard::Piece p;
    const int at = data.ConsumeIntegralInRange(0, CoreBoard::SQUARES - 1);
    p.x = static_cast<int8_t>(at % CoreBoard::COLUMNS);
    p.y = static_cast<int8_t>(at / CoreBoard::COLUMNS);
    p.active = active;
    return p;
}

CoreBoard makeBoard(FuzzedDataProvider& data) {
    CoreBoard board;
    board.fixed.specialMode = data.ConsumeIntegralInRange(0, 7);
    board.fixed.finalLevel = data.ConsumeBool();
    board.fixed.noAscend = data.ConsumeBool();
    for (CoreBoard::Square& s : board.squares) {
        s.setKind(static_cast<SquareType>(data.ConsumeIntegralInRange(0, 6)));
        s.setColor(data.ConsumeIntegralInRange(-1, 3));
        s.setCracked(data.ConsumeIntegralInRange(0, 7) == 0);
        s.setOrb(data.ConsumeIntegralInRange(0, 7) == 0);
    }
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i) {
        CoreBoard::Piece& p = board.pieces[static_cast<std::size_t>(i)];
        p = piece(data, data.ConsumeBool());
        p.orb = data.ConsumeBool();
        p.selectable = data.ConsumeIntegralInRange(0, 7) != 0;
    }
    const int blocks = data.ConsumeIntegralInRange(0, MAX_FUZZ_BLOCKS);
    board.fixed.pieceCount = CoreBoard::CHARACTERS + blocks;
    for (int i = CoreBoard::CHARACTERS; i < board.fixed.pieceCount; ++i) {
        board.pieces[static_cast<std::size_t>(i)] = piece(data, true);
        board.fixed.blockColor[static_cast<std::size_t>(i)] =
            static_cast<int8_t>(data.ConsumeIntegralInRange(0, 2));
        board.fixed.blockBomb[static_cast<std::size_t>(i)] = data.ConsumeBool();
    }
    board.numberOfTiles = static_cast<int16_t>(breakableSquares(board));
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const CoreBoard start = makeBoard(data);
    CoreBoard board = start;
    CoreRules rules;
    std::vector<uint8_t> packed(CoreBoard::packedSize(board.fixed.pieceCount));
    while (data.remaining_bytes() > 0 && !board.complete) {
        const CoreMove move = CoreMove::unpack(data.ConsumeIntegral<uint8_t>());
        const CoreBoard before = board;
        const CoreRules::Result result = rules.play(board, move);
        if (result == CoreRules::Result::NEVER_SETTLES) break;
        if (result == CoreRules::Result::REFUSED) check(board == before);
        for (int i = 0; i < board.fixed.pieceCount; ++i)
            check(CoreBoard::valid(board.pieces[static_cast<std::size_t>(i)].x,
                                   board.pieces[static_cast<std::size_t>(i)].y));
        if (board.complete) {
            // The count may still change after the verdict (the end of the first chapter turns
            // squares into clouds), so only the range is certain.
            check(board.sparks >= 0 && board.sparks <= 3);
            break;
        }
        check(board.numberOfTiles == breakableSquares(board));
        board.pack(packed.data());
        CoreBoard copy = start;
        copy.unpack(packed.data());
        check(copy == board && copy.hash() == board.hash());
    }

    CoreSearch::Limits limits;
    limits.maxStates = SEARCH_STATES;
    const CoreSearch::Result found = CoreSearch(limits).solve(start);
    if (found.found) {
        CoreBoard replay = start;
        for (const CoreMove& move : found.moves)
            check(rules.play(replay, move) == CoreRules::Result::PLAYED);
        check(replay.complete && replay.sparks == found.sparks);
    }
    return 0;
}
