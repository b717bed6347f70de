#pragma once

#include <string>

#include "levels/StateGraph.h"

// What --help says of the moves column and of the designer's figures: how each is measured.
std::string figureNotes(const StateGraph::Limits& limits, int playouts);
