#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Log.h"
#include "platform/Stage.h"

// The lines the log pane took since this was made; the pane only takes lines once it has been
// built on a stage.
class LogLines {
  public:
    LogLines() {
        static auto* stage = new platform::Stage(1280, 800);
        velm::Log::initInstance(*stage->root());
        mark_ = velm::Log::getInstance().numLines();
    }

    std::vector<std::string> taken() const {
        const std::vector<std::string>& all = velm::Log::getInstance().lines();
        const auto first = std::min(all.size(), static_cast<std::size_t>(std::max(mark_, 0)));
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

  private:
    int mark_ = 0;
};
