#pragma once

#include "world/InstalledService.h"

class Square;

// What the input mapper asks of the level screen's puzzle editor. The default has no cursor and
// ignores every edit.
class EditorServices : public InstalledService<EditorServices> {
  public:
    virtual ~EditorServices() = default;

    // The square under the editor's cursor, or null.
    virtual Square* editCursorSquare() { return nullptr; }
    virtual void editClearSquare() {}
    virtual int editSelectedTool() const { return 0; }
    virtual void placeEditTool(int /*toolIndex*/, Square& /*target*/) {}
    virtual void editMouseDown(double /*x*/, double /*y*/, bool /*clearTool*/) {}
    virtual void editMouseMove(double /*x*/, double /*y*/) {}
    virtual void changeEditTool(int /*delta*/) {}
};
