#pragma once

#include "platform/Sprite.h"
#include "world/InstalledService.h"

// What the level screen asks of the puzzle editor built into it: its palette and cursor among
// the screen's controls, the welcome on entering, the sharing of the board and the cursor's
// step. The default is a level screen without an editor: nothing to build, show or share.
class LevelEditorHooks : public InstalledService<LevelEditorHooks> {
  public:
    virtual ~LevelEditorHooks() = default;

    // Once, when the screen builds its controls.
    virtual void setupEditGui(platform::Sprite& /*controls*/) {}
    // At each level set-up: the palette and cursor show only in the editor.
    virtual void showEditGui(bool /*editing*/) {}
    virtual void showEditorWelcome() {}
    // The "Share puzzle" button.
    virtual void shareLevel() {}
    // The last part of the screen's step: the cursor keys.
    virtual void tickEditCursor() {}
};
