/*
 * Gathers per-frame timings into per-screen and overall statistics and renders them as a text
 * table. add files each frame under its own screen and under a running total, and keeps a short
 * list of the slowest frames, slowest first. table then writes one row per screen in name order,
 * the total row, where each screen's slowest logic and drawing happened, and the slow-frame list.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double FRAME_MS = 16;

double largest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The value that the given share of the values does not exceed.
double quantile(std::vector<double> values, double share) {
    // Empty input gives 0 rather than reading past an empty vector.
    if (values.empty()) return 0;
    // Index is floor(share × (n−1)) after a partial sort of the copy: with 5 values, 0.99 gives
    // index 3, the second largest, and 0.5 gives index 2, the middle one.
    const auto at = values.begin() +
                    static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

void FrameTimes::add(const std::string& screen, const std::string& where, double logicMs,
                     std::optional<double> drawMs) {
    const double ms = logicMs + drawMs.value_or(0);
    // The list stays sorted slowest first and holds at most SLOWEST_KEPT frames; once full, a
    // frame enters only when slower than the last kept one, which is then dropped.
    if (slowest_.size() < SLOWEST_KEPT || ms > slowest_.back().ms) {
        if (slowest_.size() == SLOWEST_KEPT) slowest_.pop_back();
        const Slow frame{ms, drawMs.value_or(0), screen + ", " + where};
        // upper_bound under the descending order places a new frame after any of equal time, so
        // earlier frames keep their rank.
        slowest_.insert(std::upper_bound(slowest_.begin(), slowest_.end(), frame,
                                         [](const Slow& a, const Slow& b) { return a.ms > b.ms; }),
                        frame);
    }
    // Each frame counts both for its own screen and for the all-screens row.
    for (Screen* target : {&screens_[screen], &all_}) {
        if (ms > FRAME_MS) ++target->overFrameTime;
        if (logicMs > target->slowestLogic) {
            target->slowestLogic = logicMs;
            target->slowestLogicAt = where;
        }
        target->logic.push_back(logicMs);
        // An undrawn frame adds only to logic, so the whole-frame figures, quantiles included,
        // cover drawn frames alone.
        if (!drawMs) continue;
        if (*drawMs > target->slowestDrawing) {
            target->slowestDrawing = *drawMs;
            target->slowestDrawingAt = where;
        }
        target->drawing.push_back(*drawMs);
        target->whole.push_back(logicMs + *drawMs);
    }
}

std::string FrameTimes::line(const std::string& name, const Screen& screen) {
    char text[200];
    // A row longer than the buffer is cut short by snprintf.
    std::snprintf(text, sizeof text, "%-14s %8zu %8.2f %8zu %8.2f %8.2f %8.2f %8.2f %8d\n",
                  name.c_str(), screen.logic.size(), screen.slowestLogic, screen.drawing.size(),
                  screen.slowestDrawing, largest(screen.whole), quantile(screen.whole, 0.99),
                  quantile(screen.whole, 0.5), screen.overFrameTime);
    return text;
}

std::string FrameTimes::table() const {
    char heading[200];
    std::snprintf(heading, sizeof heading, "%-14s %8s %8s %8s %8s %8s %8s %8s %8s\n", "screen",
                  "frames", "logic<=", "drawn", "draw<=", "whole<=", "99%<=", "median", ">16ms");
    std::string text = heading;
    for (const auto& [name, screen] : screens_)
        text += line(name, screen);
    text += line("(all)", all_);
    for (const auto& [name, screen] : screens_)
        text += name + ": slowest logic at " + screen.slowestLogicAt + ", slowest drawing at " +
                screen.slowestDrawingAt + "\n";
    for (const Slow& frame : slowest_) {
        char line[300];
        std::snprintf(line, sizeof line, "slow frame %7.2f ms (drawing %6.2f): %s\n", frame.ms,
                      frame.drawingMs, frame.at.c_str());
        text += line;
    }
    return text;
}
