#pragma once

#include <memory>

#include "framework/Mode.h"
#include "platform/Bitmap.h"

class ThreeDeeScene;

// The maker's logo, the first screen of every run: two flat pictures at different depths that
// fade in while the camera flies towards them, fade out and hand over to the title menu after
// two seconds. Escape skips it.
class ModeLogo : public velm::Mode {
  public:
    static constexpr double INITIAL_DISTANCE = 10000;
    static constexpr double ZOOM_DISTANCE = 3000;
    static constexpr double ZOOM_TIME = 2;
    static constexpr double CAMERA_Y = 400.0;
    // The front picture stands this much nearer than the back one.
    static constexpr double LAYER_GAP = 2500;
    // Both pictures are drawn this wide while the camera stands at depth 0.
    static constexpr double LOGO_WIDTH = 540;

    static const std::shared_ptr<ModeLogo>& getInstance();
    // Switches to the logo once its (empty) list of assets is loaded.
    static void start();

    void keyPressed(int keyCode) override;
    // Left by another way than its own end (a screen switched to directly), the logo stops, so
    // that its late fade-out does not call the menu over that screen.
    void deactivated() override;
    void activated() override;
    void setup() override;
    // The logo's frames leave the machine idle: the pictures queued at start are decoded in the
    // background meanwhile, ready for the title menu and the first level.
    void tick() override;

    void endCutscene();
    // Stops the logo's tweens and its pending fade-out where they are, without their completions.
    void stopAnimation();
    // The camera stands at depth INITIAL_DISTANCE - d; tweened through this setter.
    void setDistance(double d);
    double distance() const { return distance_; }

    bool animationStopped = false;
    std::shared_ptr<ThreeDeeScene> container;
    // The last layer added: the front picture.
    std::shared_ptr<platform::Bitmap> picture;

  private:
    double distance_ = INITIAL_DISTANCE;
};
