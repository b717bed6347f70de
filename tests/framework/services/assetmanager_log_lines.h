#pragma once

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
        std::vector<std::string> lines;
        const std::string text = velm::Log::getInstance().text();
        std::size_t start = 0;
        for (int n = 0; start < text.size(); ++n) {
            const std::size_t end = text.find('\n', start);
            if (n >= mark_) lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

  private:
    int mark_ = 0;
};
