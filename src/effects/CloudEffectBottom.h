#pragma once

#include <functional>
#include <memory>

#include "framework/BitmapAnimation.h"
#include "framework/Random.h"
#include "platform/Sprite.h"

class SmallClouds;

// The black cloud cover drawn below the board's squares (in the final level, below the characters
// only): the cover picture and a large cloud head hovering at the board's top edge, which follows
// the current character, flinches when hurt and drifts to the middle as the cover dissolves; and
// two half rings of small clouds along the board's border, drawn apart (see rings). Like the top
// cover it sits at the centre of the board area.
class CloudEffectBottom : public platform::Sprite {
  public:
    static constexpr double MAX_HEAD_SPEED = 3.0;
    static constexpr double HEAD_BOUND_ACCEL = 0.0002;
    static constexpr double HEAD_GOAL_ACCEL = 0.015;
    static constexpr double HEAD_Y = 100.0;
    static constexpr int HURT_STEPS = 60;

    CloudEffectBottom(double centreX, double centreY);

    // One world step of the head.
    void tick();
    // Adds a burst of slowly turning light beams (the last level's closing light).
    void triggerFinalEffect();
    // Stops and removes the closing light's bursts: the cover outlives its level.
    void clearFinalEffects();
    // The head flinches for HURT_STEPS steps (again from the start when already hurting).
    void hurt();
    // On the last level the head is fully opaque and the cover keeps its size as it dissolves.
    bool setFinalLevel(bool f);
    // As the top cover's, passed on to the small clouds; no growth on the last level.
    double setDissipate(double d);
    // The rings show and hide with the cover.
    void setVisible(bool v) override;

    // Canvas x of the current character, asked about once in 100 steps for a new goal of the
    // head; without it the head keeps its goal.
    std::function<double()> currentCharacterX;

    bool finalLevel = false;
    double dissipate = 0;
    // The two half rings, in a sprite of their own at the area centre that dissolves with the
    // cover: the board lays it under its squares, so that no small cloud hides a square (or who
    // stands on it) at the board's edge.
    std::shared_ptr<platform::Sprite> rings;
    std::shared_ptr<SmallClouds> smallCloudsBottom;
    std::shared_ptr<SmallClouds> smallCloudsTop;
    int headHurting = 0;
    int headSpriteFrame = 0;
    double headSpriteXGoal = 300;
    double headSpriteVX = 0;
    double headSpriteX = 300;
    std::shared_ptr<velm::BitmapAnimation> cloudHead;

  private:
    double headAlpha() const;
    void placeHead(double hurting);

    double centreX_;
    double centreY_;
    velm::Random random_;
};
