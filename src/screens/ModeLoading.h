#pragma once

#include <memory>

#include "framework/Mode.h"
#include "platform/EventDispatcher.h"
#include "platform/TextField.h"

// The waiting screen a screen's start shows while the assets it queued are still on their way:
// "Loading", then "Loading: " with the whole percentage loaded. The asset registry, not this
// screen, switches to the waiting screen once everything is in.
class ModeLoading : public velm::Mode {
  public:
    static const std::shared_ptr<ModeLoading>& getInstance();

    void deactivated() override;
    void activated() override;
    void setup() override;
    // Follows the registry's loaded fraction; runs on every frame while the screen shows.
    void enterFrame();

    std::shared_ptr<platform::TextField> tf;

  private:
    platform::ListenerId frameListener_ = 0;
};
