#pragma once

#include <array>
#include <cstdint>

#include "solver/core/CoreBoard.h"
#include "solver/core/CoreMove.h"

// Plays one settled move on a CoreBoard by the game's rules, without the game: the move is
// followed from the world step in which the character takes it until nothing moves, nothing
// crumbles, no cloud pops and the final level's timers have run. Time is counted in world steps
// and, within a step, in the order the game runs it: the entities' steps in list order, then the
// squares' two ticks (the broadcast, then the full pass), then the timers. That order decides
// races such as a block reaching a tile that is crumbling or a cloud that is popping.
//
// One object plays any number of moves, one after another; it keeps only scratch state.
class CoreRules {
  public:
    enum class Result {
        // The move changed nothing the rules look at (the character only turned).
        REFUSED,
        PLAYED,
        // The board would never settle: a crumbling tile is held by a character.
        NEVER_SETTLES,
    };

    // How often each rule came into play over the moves this object played, to tell whether a
    // set of boards tries them all.
    struct Tally {
        int64_t cracks = 0;
        int64_t crumbles = 0;
        int64_t colorized = 0;
        int64_t bombs = 0;
        int64_t pops = 0;
        int64_t holesFilled = 0;
        int64_t cloudSlides = 0;
        int64_t iceSlides = 0;
        int64_t jumps = 0;
        int64_t diagonals = 0;
        int64_t mirrored = 0;
        int64_t orbsTaken = 0;
        int64_t orbsHandedOver = 0;
        int64_t finalBlocksPlaced = 0;
        int64_t finalFades = 0;
        int64_t chapterEnds = 0;
        int64_t solves = 0;
    };

    // World steps a move may run before it is taken as never settling.
    static constexpr int SETTLE_LIMIT = 3000;

    Result play(CoreBoard& board, CoreMove move);
    const Tally& tally() const { return tally_; }

  private:
    // When in a world step something happens.
    enum Phase : int { ENTITIES = 0, BROADCAST = 1, FULL_PASS = 2, TIMERS = 3 };
    struct Motion {
        bool moving = false;
        bool jumping = false;
        int8_t dx = 0;
        int8_t dy = 0;
        int end = 0;
    };
    struct Timed {
        int8_t square = 0;
        int8_t phase = 0;
        int time = 0;
    };

    void reset(CoreBoard& board);
    bool run();
    // The earliest (time, phase) at which anything is due, or false when nothing is.
    bool nextEvent(int& time) const;
    void runStep(int time);
    bool anyMoving() const;

    // Questions of a square, as the game's squares answer them.
    bool standsOn(int piece, int square) const;
    bool containsPlayer(int square, int color = -1) const;
    int containsPushable(int square) const;
    int containsEntity(int square) const;
    int pelletReceiver(int square) const;
    bool playerCanEnter(int square, int color) const;
    bool isBreakableTile(int square) const;
    bool countsAsTile(int square) const;
    int squareAt(int column, int row) const;

    // Moves.
    void tryMove(int piece, int dx, int dy, bool special);
    bool prepareJump(int piece);
    bool prepareDiagonal(int piece);
    bool iceSlideEndsWell(int piece) const;
    void startMoving(int piece, int target);
    bool push(int block, int dx, int dy);
    void endStep(int piece, int time);
    void arrived(int piece);
    void blockArrived(int block);
    void passOrbs(int character, int square);
    void losePellet(int character);

    // Squares.
    void entityLeft(int square, int character);
    void colorize(int square, int color);
    void startCrumbling(int square);
    void crumble(const Timed& fall);
    void lightBombExplode(int square);
    bool lightPulseAbsorbed(int square);
    void startPop(int square);
    void finishPop(int square);
    void fillHole(int block, int square);
    void changeTiles(int square, bool countedBefore);

    // The final level and the referee.
    void blockPlaced(int column, int row);
    void vuzeveArrived(int column, int row);
    void finalLevelLight();
    void judge();
    void complete();
    void endChapterOnePlaceClouds();

    CoreBoard* board_ = nullptr;
    int pieceCount_ = 0;
    std::array<Motion, CoreBoard::MAX_PIECES> motion_{};
    std::array<int8_t, CoreBoard::SQUARES> movingHere_{};
    std::array<bool, CoreBoard::SQUARES> crumbling_{};
    std::array<bool, CoreBoard::SQUARES> popping_{};
    std::array<Timed, CoreBoard::SQUARES> falls_{};
    int fallCount_ = 0;
    std::array<Timed, CoreBoard::SQUARES> pops_{};
    int popCount_ = 0;
    // The step being run, and the entity whose step it is (its own tick advances it, or not).
    int now_ = 0;
    int ticker_ = 0;
    bool tickerAdvanced_ = false;
    bool inTimers_ = false;
    int fadeEnd_ = -1;
    int lightAt_ = -1;
    bool judgement_ = false;
    bool held_ = false;
    Tally tally_;
};
