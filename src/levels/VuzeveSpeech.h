#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

class VuzeveBeyondEffectNew;

// Vuzeve floating beside the credits after the game is finished: his picture drifts on a small
// ellipse and flickers like a ghost inside two rings of clouds, while the lines of his farewell
// fade in above him one at a time, each held for a time that grows with its length. The credits
// call tick() once a frame; the lines run on their own timers.
class VuzeveSpeech : public platform::Sprite {
  public:
    // The farewell; an empty line is a pause.
    static const std::vector<std::string>& speech();
    // Seconds a line stays fully shown: longer lines longer, the last one half as long again.
    static double holdSeconds(const std::string& line, bool last);

    // Builds the speech; its first line shows after a delay.
    static std::shared_ptr<VuzeveSpeech> create();
    ~VuzeveSpeech() override;

    void tick();
    void showCurrentLine();
    // The last line has faded out; nothing more will show.
    bool finished() const;

    std::shared_ptr<VuzeveBeyondEffectNew> beyondEffect;
    int currentLine = 0;
    std::vector<std::string> text;
    std::shared_ptr<platform::Bitmap> tfBitmap;
    std::shared_ptr<platform::TextField> tf;
    double amplitude = 20;
    double phase = 0;
    std::shared_ptr<platform::Sprite> spr;

  private:
    VuzeveSpeech();
    // Fades the current line out, then shows the next one.
    void lineShown(double hold);
};
