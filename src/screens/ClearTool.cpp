#include "screens/ClearTool.h"

#include "framework/Velm.h"
#include "screens/PuzzleEditor.h"

ClearTool::ClearTool() : EditTool(icon(velm::Velm::getImage("cross.png"))) {}

void ClearTool::place(Square&) {
    // The eraser works on the cursor's square, which every caller has just placed the cursor on.
    PuzzleEditor::getInstance().editClearSquare();
}
