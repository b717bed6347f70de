#pragma once

#include "widgets/DialogInputServices.h"

// What the input mapper asks of the dialog and the story player: Space and Enter play the next
// line of the story on screen.
class StoryInputServices : public DialogInputServices {
  public:
    void storyAdvance() override;
};
