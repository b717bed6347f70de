/*
 * Builds the palette's empty place as a tool with no icon.
 */
#include "screens/NoTool.h"

NoTool::NoTool() : EditTool(nullptr) {}
