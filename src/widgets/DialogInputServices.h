#pragma once

#include "world/DialogStoryServices.h"

// What the input mapper asks of the modal dialog: whether it is open, and its OK. The story
// player's own services build on this one.
class DialogInputServices : public DialogStoryServices {
  public:
    bool dialogActive() const override;
    void dialogOK() override;
};
