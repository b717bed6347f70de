#pragma once

#include "world/InstalledService.h"

// The modal dialog and the story player, as the input mapper drives them from the keyboard. The
// default has no dialog open and no story to advance.
class DialogStoryServices : public InstalledService<DialogStoryServices> {
  public:
    virtual ~DialogStoryServices() = default;

    virtual bool dialogActive() const { return false; }
    virtual void dialogOK() {}
    virtual void storyAdvance() {}
};
