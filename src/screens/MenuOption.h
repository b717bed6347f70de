#pragma once

#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Filters.h"
#include "platform/TextField.h"

class ModeMenu;

// One entry of the title screen's menus: a white label whose glow shows the selection. Pointing
// at it selects it, a press runs its command at once.
class MenuOption : public platform::TextField {
  public:
    static constexpr uint32_t GLOW_COLOR = 0x57839E;
    static constexpr double SMALL_SIZE = 26;
    static constexpr double LARGE_SIZE = 40;
    static constexpr double WIDTH = 450;

    MenuOption(ModeMenu& target, const std::string& label, const std::string& command,
               bool small = false);
    ~MenuOption() override;

    // Stops listening to the pointer: an entry taken out of a menu does nothing afterwards.
    void finalize();
    // The glow's strength, 0 (unselected) to 1 (selected); tweened by the selection.
    double glowAlpha() const;
    void setGlowAlpha(double v);

    const std::string command;

  private:
    void mouseOver();
    void mouseDown();

    ModeMenu* cmdTarget_;
    platform::GlowFilter glowFilter_;
    platform::ListenerId downListener_ = 0;
    platform::ListenerId overListener_ = 0;
};
