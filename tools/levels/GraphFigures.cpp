#include "levels/GraphFigures.h"

#include <cmath>

namespace {

// Sweeps of the chances before a board whose players can walk in circles is taken as settled
// anyway; far more than any built-in board needs.
constexpr int MAX_SWEEPS = 100000;
// A sweep that moves no chance by more than this share of it ends the sweeping.
constexpr double SETTLED_SHARE = 1e-14;
// Moves a random player is followed for when looking for the median loss.
constexpr int MAX_LOST_MOVES = 1000000;
// The walk for the median loss ends when the players still in play are fewer than this share of
// those already lost: they can no longer move the median.
constexpr double IN_PLAY_END = 1e-9;

}  // namespace

GraphFigures::GraphFigures(const StateGraph& graph) : graph_(graph) {
    findLive();
    findChances();
}

// Live states, walking the edges backwards from every three-spark solve.
void GraphFigures::findLive() {
    const uint32_t n = graph_.size();
    std::vector<uint32_t> offsets(n + 1, 0);
    for (uint32_t s = 0; s < n; ++s)
        for (const uint32_t t : graph_.next(s))
            ++offsets[t + 1];
    for (uint32_t s = 0; s < n; ++s)
        offsets[s + 1] += offsets[s];
    std::vector<uint32_t> sources(offsets[n]);
    {
        std::vector<uint32_t> fill(offsets.begin(), offsets.end() - 1);
        for (uint32_t s = 0; s < n; ++s)
            for (const uint32_t t : graph_.next(s))
                sources[fill[t]++] = s;
    }
    live_.assign(n, 0);
    std::vector<uint32_t> waiting;
    for (uint32_t s = 0; s < n; ++s)
        if (graph_.kind(s) == StateGraph::Kind::WON) {
            live_[s] = 1;
            waiting.push_back(s);
        }
    while (!waiting.empty()) {
        const uint32_t t = waiting.back();
        waiting.pop_back();
        for (uint32_t i = offsets[t]; i < offsets[t + 1]; ++i)
            if (!live_[sources[i]]) {
                live_[sources[i]] = 1;
                waiting.push_back(sources[i]);
            }
    }
}

// Each live open state's chance is the mean of its moves' chances. States are numbered breadth
// first, so a sweep from the last state back takes nearly every move's chance after it is known;
// further sweeps settle what the rest (and walks in circles) leave.
void GraphFigures::findChances() {
    const uint32_t n = graph_.size();
    chance_.assign(n, 0.0);
    for (uint32_t s = 0; s < n; ++s)
        if (graph_.kind(s) == StateGraph::Kind::WON) chance_[s] = 1.0;
    for (int sweep = 0; sweep < MAX_SWEEPS; ++sweep) {
        bool moved = false;
        for (uint32_t s = n; s-- > 0;) {
            if (!live_[s] || graph_.kind(s) != StateGraph::Kind::OPEN) continue;
            double sum = 0.0;
            const auto next = graph_.next(s);
            for (const uint32_t t : next)
                sum += chance_[t];
            const double chance = sum / static_cast<double>(next.size());
            moved = moved || std::abs(chance - chance_[s]) > SETTLED_SHARE * chance;
            chance_[s] = chance;
        }
        if (!moved) break;
    }
}

double GraphFigures::deadShare() const {
    uint32_t dead = 0;
    for (const uint8_t on : live_)
        dead += on ? 0 : 1;
    return static_cast<double>(dead) / static_cast<double>(live_.size());
}

double GraphFigures::passShare(uint32_t state) const {
    const auto next = graph_.next(state);
    if (next.empty()) return 0.0;
    int passing = 0;
    for (const uint32_t t : next)
        passing += live_[t];
    return static_cast<double>(passing) / static_cast<double>(next.size());
}

// The random players are followed move by move as shares of the whole: each move, the share on
// each live open state spreads evenly over its moves, and what reaches a dead state is lost at
// that move. Only the states someone stands on are visited. Players who walk in circles keep a
// share that shrinks without end, so the walk stops once what is still in play no longer counts;
// the median is then taken of what was lost by the walk itself, not of 1 - randomWin, which the
// sweeps only approach.
int GraphFigures::lostAfter() const {
    if (!live_[0]) return 0;
    if (deadShare() == 0.0) return -1;
    std::vector<double> share(graph_.size(), 0.0);
    std::vector<double> arriving(graph_.size(), 0.0);
    std::vector<uint32_t> here{0};
    std::vector<uint32_t> after;
    share[0] = 1.0;
    std::vector<double> lostBy;
    double lost = 0.0;
    for (int move = 1; move <= MAX_LOST_MOVES && !here.empty(); ++move) {
        double inPlay = 0.0;
        for (const uint32_t s : here) {
            const double mine = share[s];
            share[s] = 0.0;
            if (graph_.kind(s) != StateGraph::Kind::OPEN) continue;
            const auto next = graph_.next(s);
            const double each = mine / static_cast<double>(next.size());
            if (each == 0.0) continue;
            for (const uint32_t t : next) {
                if (!live_[t]) {
                    lost += each;
                    continue;
                }
                if (arriving[t] == 0.0) after.push_back(t);
                arriving[t] += each;
                if (graph_.kind(t) == StateGraph::Kind::OPEN) inPlay += each;
            }
        }
        lostBy.push_back(lost);
        for (const uint32_t t : after) {
            share[t] = arriving[t];
            arriving[t] = 0.0;
        }
        here.swap(after);
        after.clear();
        if (inPlay < IN_PLAY_END * lost) break;
    }
    if (lost <= 0.0) return -1;
    for (std::size_t m = 0; m < lostBy.size(); ++m)
        if (lostBy[m] >= 0.5 * lost) return static_cast<int>(m) + 1;
    return static_cast<int>(lostBy.size());
}
