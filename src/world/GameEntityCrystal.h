#pragma once

#include "world/GameEntity.h"

// A pushable crystal block. It slides on over clouds and fills a hole it is pushed into: the
// hole becomes a tile of the block's kind, or a light-bomb square when the block carries a bomb.
class GameEntityCrystal : public GameEntity {
  public:
    GameEntityCrystal(GameWorld& world, int x, int y, bool hasLightBomb = false, int color = 2);

    bool setHasLightBomb(bool value);
    void setDirectionSprite() override;
    // True when the block starts moving; a row of blocks moves as one.
    bool push(int pushDx, int pushDy, bool continuingSlide = false);
    void arrived() override;

    bool hasLightBomb = false;

  private:
    void fillHole(Square& hole);
};
