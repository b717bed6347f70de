#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The cost of each frame of a run, by the screen it ran on: the frame's logic (its event and the
// game's steps) and, for the frames that were drawn, the drawing, in milliseconds.
class FrameTimes {
  public:
    // Where says which frame it was, for the list of the slowest ones.
    void add(const std::string& screen, const std::string& where, double logicMs,
             std::optional<double> drawMs);
    // One line a screen: frames, slowest logic, frames drawn, slowest drawing, the slowest, the
    // 99th percentile and the median whole frame (logic and drawing of a drawn frame); then the
    // same for all screens,
    // and where each screen's slowest logic and drawing happened, and the slowest frames of all.
    std::string table() const;

  private:
    struct Screen {
        std::vector<double> logic;
        std::vector<double> drawing;
        std::vector<double> whole;
        // Frames whose logic, with the drawing when drawn, took more than a frame's 16 ms.
        int overFrameTime = 0;
        double slowestLogic = 0;
        double slowestDrawing = 0;
        std::string slowestLogicAt;
        std::string slowestDrawingAt;
    };
    static std::string line(const std::string& name, const Screen& screen);

    struct Slow {
        double ms;
        double drawingMs;
        std::string at;
    };
    static constexpr size_t SLOWEST_KEPT = 8;

    std::map<std::string, Screen> screens_;
    Screen all_;
    // The slowest frames, slowest first.
    std::vector<Slow> slowest_;
};
