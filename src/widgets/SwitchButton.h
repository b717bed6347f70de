#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/BitmapAnimation.h"
#include "platform/EventDispatcher.h"
#include "platform/Filters.h"
#include "platform/Sprite.h"

// The level screen's character selector: one icon per character in play (0 Vud, 1 Virovave,
// 2 Vuzeve), the selected one large, opaque, on top and glowing, the others smaller and faded.
// Pointing at it moves the glow to the character a press would switch to; when the selection
// changes the two icons trade size and opacity over 0.3 s.
class SwitchButton : public platform::Sprite {
  public:
    static constexpr double ICON_ORIGIN_X = 55;
    static constexpr double ICON_ORIGIN_Y = 60;
    static constexpr double SWITCH_SECONDS = 0.3;
    static constexpr double FADED = 0.7;

    // Ids outside 0..2 are logged and left out.
    explicit SwitchButton(std::vector<int> characterIds);
    ~SwitchButton() override;

    // Calls `onpress`; the screen's action decides what a press does.
    virtual void mouseDown();
    virtual void mouseOut();
    virtual void mouseOver();
    virtual void applyGlow(int id);
    // One game step of the two countdowns.
    virtual void tick();
    // Lays out every icon for the current selection, without animation.
    virtual void update();
    virtual void setShow(bool flag);
    virtual int yAdd(int index) const;
    virtual int xAdd(int index) const;
    // Draws the switch animation at progress t (0 to 1).
    virtual void setSwitchButtonStatus(double t);
    double getSwitchButtonStatus() const { return switchButtonStatus; }
    // Selects the character and gives the id selected; an id not in play selects the first.
    virtual int selected(int id);
    virtual void setAllCharactersAvailable();
    virtual void setCharacterAvailability(std::vector<bool> available);
    // Detaches the pointer and stops the switch animation.
    virtual void finalize();

    double switchButtonStatus = 0;
    platform::GlowFilter glowFilter;
    int glowSprite = -1;
    std::array<std::shared_ptr<velm::BitmapAnimation>, 3> sprites;
    double coolDown = 0;
    double inBetween = 0;
    bool isMouseOver = false;
    int wasSelectedChar = -1;
    int selectedChar = 0;
    // The hover sound plays only while this is true.
    bool show = true;
    // Per index of `characters`: may be switched to. None: every character may.
    std::optional<std::vector<bool>> charactersAvailable;
    std::vector<int> characters;
    std::function<void()> onpress = [] {};
    std::array<double, 2> pos{0, 0};

  private:
    bool available(int index) const;
    void place(int index, double scale);
    void toFront(int id);

    platform::ListenerId downListener_ = 0;
    platform::ListenerId overListener_ = 0;
    platform::ListenerId outListener_ = 0;
};
