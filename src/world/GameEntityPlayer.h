#pragma once

#include <memory>
#include <string>

#include "world/GameEntity.h"

class OrbEffect;

// A character: Vud (colour 0, brown tiles), Virovave (1, blue tiles) or Vuzeve the dog (2). The
// current character takes its moves from the input mapper and tries them against the squares;
// an orb lets Vud jump a square and Virovave step diagonally.
class GameEntityPlayer : public GameEntity {
  public:
    static constexpr int LEVITATE_STEPS = 320;
    static constexpr int VUD = 0;
    static constexpr int VIROVAVE = 1;
    static constexpr int VUZEVE = 2;
    static constexpr int FRANTIC_STEPS = 30;

    GameEntityPlayer(GameWorld& world, int x, int y, int color, bool active);

    // The sheet of a character, in its dressed-up look when asked.
    static std::string sheetName(int color, bool dressedUp);

    void arrived() override;
    double height() const override;
    void tick() override;
    void updateSpritePosition() override;
    void decideMove() override;
    void countBreak() override;

    bool canTilt() const { return color == VIROVAVE && pellet; }
    void aliceZap();
    void tryMove(int moveDx, int moveDy, bool special);
    bool standingOnCorrectExit() const;
    void ascendPlayer();
    void losePellet();
    void acquirePellet();
    void orbTransferOccurred();
    void finishAscend();
    // Spins a quarter turn every FRANTIC_STEPS steps until facing down.
    void setFrantic();
    void fade();

    bool ascendFinished = false;
    bool ascendEffectCreated = false;
    std::shared_ptr<OrbEffect> pelletEffect;
    bool fading = false;
    int frantic = 0;
    bool startedGrayTileCrumble = false;
    int ascendDelay = 0;
    bool ascendInFinalLevel = false;
    int ascendFlashesShown = 0;
    int tilesBroken = 0;

  private:
    // The orb powers; false when the power refuses the move.
    bool prepareJump();
    bool prepareDiagonal();
    // The ice beyond a white-cloud target must end on a square this character may enter.
    bool iceSlideEndsWell() const;
    void startStep(Square& target);
    void mirrorPartner(int moveDx, int moveDy, bool special);
    // The orb carried by a human; made on the first orb, then only shown and hidden.
    void showOrbEffect(bool visible);
    void tickOrbEffect();
    // The orbs passing on arrival: the square's orb, Vuzeve's to a human, or a human's from her.
    void passOrbs(Square& here);
    void showOrbTransfer();
    void tickFading();
    // The ascent's step; false while it is not showing yet.
    bool tickAscent();
    void showAscentFrame();
    void showAscentGlow();
    void addAscendEffect();
    void tickFrantic();

    // Set while a slide over ice goes on from one square to the next: it stays one action.
    bool continuingSlide_ = false;
};
