#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Mode.h"
#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

class VuzeveSpeech;

// The credits roll: lines enter at the bottom and rise; when the end marker has risen far
// enough the screen fades and the title menu returns. Once the game is finished (or in debug
// mode) Vuzeve floats beside the roll and gives his farewell, and the fade waits for its end.
// Escape leaves at once.
class ModeCredits : public velm::Mode {
  public:
    static constexpr int NUM_LINES_ON_SCREEN = 34;
    static constexpr int PIXELS_PER_LINE = 50;
    // Roll speed in pixels per frame; also the divisor of the speech's and the markers' times.
    static constexpr double SPEED = 1.5;
    static constexpr int TEXT_ROLL_SPEED_FACTOR = 1;

    static const std::shared_ptr<ModeCredits>& getInstance();
    // Switches to the credits once Vuzeve's picture and the music are loaded.
    static void start();

    void keyPressed(int keyCode) override;
    void deactivated() override;
    void activated() override;
    void setup() override;

    void initCreditsText();
    void addLine();
    void enterFrame();
    void restartCredits();

    bool smallText = false;
    bool showVuzeve = false;
    std::shared_ptr<VuzeveSpeech> vuzeveSpeech;
    platform::TextFormat formatBoldSmall;
    platform::TextFormat formatNormalSmall;
    platform::TextFormat formatBold;
    platform::TextFormat formatNormal;
    bool creditsTerminated = false;
    double terminatorAtPos = -1;
    double scrollPosLastLine = 0;
    double scroll = 0;
    int nextTextFieldIndex = 0;
    int nextLine = 0;
    std::vector<std::shared_ptr<platform::TextField>> textFields;
    std::shared_ptr<platform::Sprite> roll;
    double creditsX = 290;
    std::vector<std::string> credits;

  private:
    // Vuzeve's glide at an "@" line, from the column the roll had before it.
    void moveVuzeve(double columnBefore);
    // The end fade, the return to the menu and the alpha restored afterwards.
    void terminate();
    // Stops every tween and timer of an earlier run, so none acts on this one.
    void stopRunTweens();

    platform::ListenerId frameListener_ = 0;
};
