/*
 * Gives each screen empty defaults for every operation. setup() runs once, when the ADDED_TO_STAGE
 * listener added in the constructor first fires and then removes itself.
 */
#include "framework/Mode.h"

#include "platform/Event.h"

namespace velm {

Mode::Mode() {
    addedListener_ = addEventListener(platform::Event::ADDED_TO_STAGE,
                                      [this](platform::Event&) { addedToStage(); });
}

void Mode::keyReleased(int) {}
void Mode::keyPressed(int) {}
void Mode::tick() {}
void Mode::deactivated() {}
void Mode::activated() {}
void Mode::setup() {}

void Mode::addedToStage() {
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    setup();
}

}  // namespace velm
