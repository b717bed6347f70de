#pragma once

#include <cstdint>
#include <vector>

#include "levels/StateGraph.h"

// What the graph of a board's settled states says of a random player: one who makes, from each
// board, one of its board-changing moves, each as likely as the others, until the board is solved
// or stuck. A state is live while a three-spark solve can still be reached from it, dead
// otherwise; a three-spark solve is live, a lesser solve or a stuck board dead.
class GraphFigures {
  public:
    explicit GraphFigures(const StateGraph& graph);

    bool live(uint32_t state) const { return live_[state] != 0; }
    // The chance that a random player from the state earns three sparks.
    double winChance(uint32_t state) const { return chance_[state]; }
    double randomWin() const { return chance_[0]; }
    // Dead states over all states.
    double deadShare() const;
    // Of the random players who end without three sparks, the median number of the move that
    // left them dead (0 when the board is dead from the start), or -1 when none ends so.
    int lostAfter() const;
    // Of the moves of a state, the share that leads to a live state.
    double passShare(uint32_t state) const;

  private:
    void findLive();
    void findChances();

    const StateGraph& graph_;
    std::vector<uint8_t> live_;
    std::vector<double> chance_;
};
