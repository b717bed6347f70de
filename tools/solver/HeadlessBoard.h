#pragma once

#include <memory>
#include <string>

#include "solver/BoardSnapshot.h"
#include "solver/MoveList.h"
#include "world/GameInputReceiver.h"
#include "world/GameWorldOwner.h"
#include "world/LevelRecord.h"
#include "world/LevelScreenServices.h"

class GameWorld;

// What the referee made of a board.
struct BoardOutcome {
    int tilesLeft = 0;
    // Sparks the referee granted; 0 while the board is not solved.
    int sparks = 0;
    bool solved = false;

    bool operator==(const BoardOutcome&) const = default;
};

// The game's own board, built headless the way the level screen builds it, played one settled
// move at a time through the input mapper: the switch key until the move's character is current,
// the power key held over the move when it uses the power, a tap of the direction key, then
// world steps until nothing moves and nothing crumbles. The board is a singleton: one
// HeadlessBoard at a time.
class HeadlessBoard {
  public:
    // Steps a single move may take to settle before it is given up as never settling.
    static constexpr int SETTLE_LIMIT = 3000;

    HeadlessBoard();
    ~HeadlessBoard();
    HeadlessBoard(const HeadlessBoard&) = delete;
    HeadlessBoard& operator=(const HeadlessBoard&) = delete;

    // A level record: "board" rows or "levelSerialized", with "powerPellets", "crystals" and
    // "special" as the level list has them.
    void build(const LevelRecord& level);
    // Plays one move and settles; false (with a reason) when the move's character cannot be
    // made current, or the board never settles.
    bool play(const Move& move, std::string* error = nullptr);
    // Characters that may be chosen, by colour.
    bool selectable(int character) const;
    bool carriesOrb(int character) const;
    // False when no character may be chosen: nothing can be played (an unreadable level code).
    bool hasCharacters() const;
    BoardOutcome outcome() const;

    BoardSnapshot snapshot() const;
    void restore(const BoardSnapshot& state);
    GameWorld& world() { return world_; }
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

    void step();
    bool settled() const;
    bool settle();

    GameWorld& world_;
    std::shared_ptr<LevelScreen> screen_;
    Owner owner_;
    Receiver receiver_;
    long long steps_ = 0;
};
