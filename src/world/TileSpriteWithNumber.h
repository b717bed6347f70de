#pragma once

#include <memory>

#include "framework/Animation.h"
#include "framework/BitmapAnimation.h"
#include "platform/Sprite.h"

// The picture of a level-select square: the tile picture with the level's number and three
// stars, of which the level's status (0 none, 1 done, 2 silver, 3 gold) are lit.
class TileSpriteWithNumber : public platform::Sprite, public velm::Animation {
  public:
    static constexpr int STARS = 3;

    // Takes over the tile picture's position; the picture moves to (0, 0) inside.
    TileSpriteWithNumber(std::shared_ptr<velm::BitmapAnimation> spr, int number, int status,
                         bool mirror);

    int setFrame(int index) override;
    int getFrame() const override { return spr->getFrame(); }
    int numberOfFrames() const override { return spr->numberOfFrames(); }

    bool mirror;
    int status;
    int number;
    std::shared_ptr<velm::BitmapAnimation> spr;

  private:
    void addStars();
    void addLabel();
};
