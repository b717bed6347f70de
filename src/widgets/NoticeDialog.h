#pragma once

#include "platform/DisplayObjectContainer.h"

// Shows the notices posted for the player (velm::Notices) in the dialog, one at a time: the
// screens the player stays on call it every step. A notice whose dialog is closed unanswered
// (replaced by another dialog, or its screen left) is shown again at the next chance. A path in a
// notice shows in any script and stays inside the dialog, above its button.
class NoticeDialog {
  public:
    NoticeDialog() = delete;

    // The most lines a path takes; a longer one loses folders from its middle.
    static constexpr int PATH_LINES = 4;

    // Opens the oldest notice over the screen when one waits and no dialog is open; true when
    // one was opened.
    static bool showNext(platform::DisplayObjectContainer& screen);
};
