/*
 * A menu entry is a non-selectable text field in the application's font, sized to its text, with a
 * glow filter whose alpha marks the selection. Pointing at it hands the entry to the menu as the
 * selected item, and a press passes the menu a copy of the entry's command. finalize cuts both
 * links, and the destructor calls it as well.
 */
#include "screens/MenuOption.h"

#include "app/WrenfoldApp.h"
#include "platform/Event.h"
#include "screens/ModeMenu.h"

MenuOption::MenuOption(ModeMenu& target, const std::string& label, const std::string& cmd,
                       bool small)
    : command(cmd), cmdTarget_(&target) {
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = (small ? SMALL_SIZE : LARGE_SIZE) * WrenfoldApp::komikaMultiplier;
    format.color = 0xFFFFFF;
    setDefaultTextFormat(format);
    setSelectable(false);
    setText(label);
    setX(ModeMenu::XOFFSET);
    setBoxWidth(WIDTH);
    setBoxHeight(textHeight() + 10);

    glowFilter_.color = GLOW_COLOR;
    // The glow starts at alpha 0, unselected; setGlowAlpha changes the member and then sets the
    // filter list again.
    glowFilter_.alpha = 0;
    glowFilter_.blurX = glowFilter_.blurY = small ? 2 : 4;
    glowFilter_.strength = 4;
    glowFilter_.quality = 2;
    setFilters({glowFilter_});

    downListener_ = addEventListener(platform::MouseEvent::MOUSE_DOWN,
                                     [this](platform::Event&) { mouseDown(); });
    overListener_ = addEventListener(platform::MouseEvent::MOUSE_OVER,
                                     [this](platform::Event&) { mouseOver(); });
}

MenuOption::~MenuOption() {
    finalize();
}

void MenuOption::finalize() {
    if (downListener_) removeEventListener(platform::MouseEvent::MOUSE_DOWN, downListener_);
    if (overListener_) removeEventListener(platform::MouseEvent::MOUSE_OVER, overListener_);
    // Zeroing the ids and the target means a second call, such as the destructor's after an
    // explicit finalize, removes nothing, and any later pointer handler does nothing.
    downListener_ = overListener_ = 0;
    cmdTarget_ = nullptr;
}

double MenuOption::glowAlpha() const {
    return glowFilter_.alpha;
}

void MenuOption::setGlowAlpha(double v) {
    glowFilter_.alpha = v;
    setFilters({glowFilter_});
}

void MenuOption::mouseOver() {
    if (cmdTarget_) cmdTarget_->setSelectedItem(*this);
}

void MenuOption::mouseDown() {
    // Copied: the command may rebuild the menus and free this entry.
    if (ModeMenu* target = cmdTarget_) target->executeCommand(std::string(command));
}
