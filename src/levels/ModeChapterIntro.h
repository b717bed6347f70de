#pragma once

#include <memory>

#include "framework/Mode.h"
#include "platform/Bitmap.h"
#include "platform/TextField.h"

class ThreeDeeScene;

// The three-second title scene before a chapter's first level: "Chapter N" and the chapter's
// title stand at two depths while the camera moves towards them, fading in and out. Escape
// skips it. Shown only while stories are on.
class ModeChapterIntro : public velm::Mode {
  public:
    static constexpr double INITIAL_DISTANCE = 7000;
    static constexpr double ZOOM_DISTANCE = 1500;
    static constexpr double ZOOM_TIME = 3.0;
    static constexpr double CAMERA_Y = 400;

    static const std::shared_ptr<ModeChapterIntro>& getInstance();
    // Shows the scene for chapterNum, or starts its first level at once with stories off.
    static void start();
    // Starts the first level of chapterNum in the level screen.
    static void goToGame();

    void keyPressed(int keyCode) override;
    void activated() override;
    void setup() override;
    // The scene's frames leave time over: the first level's story cards and characters are cut
    // meanwhile, a piece a frame, so that the level's first frame does not cut them all.
    void tick() override;

    void endCutscene();
    // Stops the scene's tweens and timer without their completions.
    void stopAnimation();
    // The camera stands at depth INITIAL_DISTANCE - d; tweened through this setter.
    void setDistance(double d);
    double distance() const { return distance_; }

    // Counted from 1.
    int chapterNum = 1;
    bool animationStopped = false;
    std::shared_ptr<ThreeDeeScene> container;
    std::shared_ptr<platform::Bitmap> tfChapterTitleBitmap;
    std::shared_ptr<platform::Bitmap> tfChapterBitmap;
    std::shared_ptr<platform::TextField> tfChapterTitle;
    std::shared_ptr<platform::TextField> tfChapter;

  private:
    // The text laid out in the title face and drawn once into a smoothed picture.
    static std::shared_ptr<platform::TextField> titleField(const std::string& text, double size,
                                                           uint32_t colour);
    bool validChapter() const;

    double distance_ = 0;
    // Characters whose frames the scene has cut ahead.
    int charactersPrepared_ = 0;
};
