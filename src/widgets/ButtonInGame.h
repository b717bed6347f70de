#pragma once

#include <functional>
#include <string>

#include "widgets/Button.h"

// A button over a sheet of two columns and two rows: the left column is mode 0, the right
// mode 1; in each the top cell is the normal and disabled look, the bottom one the highlighted
// and pressed look.
class ButtonInGame : public Button {
  public:
    ButtonInGame(const std::string& file, int x, int y, std::function<void()> action);

    // The reload picture's cells are smaller than every other button's.
    static int cellSize(const std::string& file);
};
