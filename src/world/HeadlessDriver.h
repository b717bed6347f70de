#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "world/BoardMove.h"
#include "world/BoardOutcome.h"
#include "world/BoardState.h"
#include "world/GameInputReceiver.h"
#include "world/GameWorldOwner.h"
#include "world/LevelRecord.h"
#include "world/LevelScreenServices.h"

class GameWorld;

namespace platform {
class Headless;
}

// The one way to play the board without a window, for tests, tools and benchmarks.
//
//     HeadlessDriver driver;                  // boots the runtime once per process
//     driver.build(level);                    // a level record: rows or code, with its flags
//     driver.play({0, 1, 0, false});          // Vud right, through the input mapper, settled
//     const BoardState here = driver.state(); // a value: compare, hash, keep
//     driver.play({1, 0, -1, true});          // Virovave up diagonal
//     driver.restore(here);                   // back, with nothing of that branch left running
//     driver.outcome();                       // tiles left, sparks, solved
//
// A move is the player's: the switch key until the move's character is current, the power key
// held over a tap of the direction key, then world steps until the board is settled: no entity
// moving (a block sliding included), no tile crumbling, no cloud popping, no judgement waiting
// and, on a final level, Vuzeve's fade and the timer after it done. A board that does not settle
// within SETTLE_LIMIT steps throws NotSettled: that is a fault in the rules, never a result.
//
// The board is a singleton, so one driver plays at a time. The driver stands in for the level
// screen with quiet neighbours and the level's record, and runs the board without the particle
// effects a player would see. Tests that want their own neighbours install them after
// constructing the driver, and may step and settle any board with the static functions.
class HeadlessDriver {
  public:
    // Well above the longest settle of a real board (Vuzeve's fade on the final level, about 340
    // steps), so reaching it means the board never settles.
    static constexpr int SETTLE_LIMIT = 1000;

    class NotSettled : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Starts the runtime on SDL's dummy drivers with the packaged pictures and sounds, once per
    // process; the log stays as the application object left it (muted).
    static platform::Headless& boot();
    static bool isSettled(const GameWorld& world);
    // What keeps the board from being settled ("a tile crumbling at (3, 2)"), or "".
    static std::string unsettledBy(const GameWorld& world);
    // One world step: the application's step, the board's step, and the clock with its tweens.
    static void step(GameWorld& world);
    // Steps until settled; the steps taken. Throws NotSettled.
    static int settle(GameWorld& world);

    HeadlessDriver();
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Builds the level the way the level screen does and settles it.
    void build(const LevelRecord& level);
    // Plays one move and settles. False, with the reason, when the move cannot be made: its
    // character is not on the board or cannot be chosen, it asks for a power without an orb,
    // or the board is solved already. A move blocked on the board is played: nothing changes.
    bool play(const BoardMove& move, std::string* error = nullptr);
    // Whether the last move played set anything going; a move blocked on the board changes
    // nothing the rules look at (the character may have turned).
    bool moved() const { return moved_; }
    bool isSettled() const;
    void step();
    void settle();

    // A character on the board that may be chosen (0 Vud, 1 Virovave, 2 Vuzeve).
    bool selectable(int character) const;
    bool carriesOrb(int character) const;
    // False when no character may be chosen: nothing can be played.
    bool hasCharacters() const;
    BoardOutcome outcome() const;
    BoardState state() const;
    // Puts a state of this board back, with no tween, crumble, effect or undo of the branch
    // left behind.
    void restore(const BoardState& state);

    GameWorld& world() { return world_; }
    const GameWorld& world() const { return world_; }
    // World steps run since the board was built.
    long long stepsRun() const { return steps_; }

  private:
    class Owner : public GameWorldOwner {
      public:
        void levelCompleted() override {}
        bool isStoryShowing() override { return false; }
        void standingOnNumber(int) override {}
        void confirmSelectedLevel() override {}
        void updateEnvironmentForCurrentPlayer() override;
        void updateLevelStatus(int value) override { sparks = value; }

        int sparks = 0;
    };
    // The level screen as far as the board asks: the record being played.
    class LevelScreen : public LevelScreenServices {
      public:
        const LevelRecord& currentLevelObj() const override { return level; }

        LevelRecord level = emptyLevelRecord();
    };
    class Receiver : public GameInputReceiver {
      public:
        void goToNextLevel() override {}
        void startLevel(bool) override {}
        void nextLevel(bool, int) override {}
        void actionEscape() override {}
        bool isStoryShowing() override { return false; }
    };

    GameWorld& world_;
    std::shared_ptr<LevelScreen> screen_;
    Owner owner_;
    Receiver receiver_;
    long long steps_ = 0;
    bool moved_ = false;
};
