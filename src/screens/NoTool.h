#pragma once

#include "screens/EditTool.h"

// An empty place in the palette: no icon, and the mouse wheel passes over it.
class NoTool : public EditTool {
  public:
    NoTool();
};
