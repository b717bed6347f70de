#pragma once

#include "platform/DisplayObjectContainer.h"

// Shows the notices posted for the player (velm::Notices) in the dialog, one at a time: the
// screens the player stays on call it every step. A notice whose dialog is closed unanswered
// (replaced by another dialog, or its screen left) is shown again at the next chance.
class NoticeDialog {
  public:
    NoticeDialog() = delete;

    // Opens the oldest notice over the screen when one waits and no dialog is open; true when
    // one was opened.
    static bool showNext(platform::DisplayObjectContainer& screen);
};
