#pragma once

#include <string>

#include "platform/DisplayObjectContainer.h"
#include "widgets/DialogManager.h"

// Shows the notices posted for the player (velm::Notices) in the dialog, one at a time: the
// screens the player stays on call it every step. A notice whose dialog is closed unanswered
// (replaced by another dialog, or its screen left) is shown again at the next chance. A path in a
// notice shows in any script and stays inside the dialog, above its button.
class NoticeDialog {
  public:
    NoticeDialog() = delete;

    // The most lines a path takes; a longer one loses folders from its middle.
    static constexpr int PATH_LINES = 4;

    // Opens the text over the screen with its paths readable, as the dialog does for the labels
    // (no cancel button).
    static void open(platform::DisplayObjectContainer& screen, const std::string& text,
                     DialogManager::Handler onClose, const std::string& labels = "");
    // Opens the oldest notice over the screen when one waits and no dialog is open; true when
    // one was opened.
    static bool showNext(platform::DisplayObjectContainer& screen);
};
