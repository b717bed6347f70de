#pragma once

#include <memory>

#include "framework/Mode.h"

// The chapter title scene, shown before a chapter's first level.
class ModeChapterIntro : public velm::Mode {
  public:
    static const std::shared_ptr<ModeChapterIntro>& getInstance();
};
