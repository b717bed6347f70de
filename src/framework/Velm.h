#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.h"

namespace platform {
class Sound;
}

namespace velm {

// A board step [dx, dy], y growing downwards.
using StepVector = std::array<int, 2>;

// The framework's static helpers: the log line, asset look-ups, direction conversions (index 0
// up, 1 right, 2 down, 3 left) and a few small text helpers.
class Velm {
  public:
    Velm() = delete;

    // Into the log pane; dropped outside debug mode.
    static void log(const std::string& line);

    static void setAppVersion(const std::string& version);
    // "v=" and the version once the application has started, else empty.
    static const std::string& getVersionUrlParam();

    static int orthoDirIndex(int dx, int dy);
    static StepVector orthoDirFromIndex(int index);
    // The step of an arrow or numeric-pad key, [0, 0] for any other key.
    static StepVector orthoDirFromKey(int keyCode);

    // Asked of the asset registry, which reports what it lacks; nullptr when missing.
    static platform::BitmapDataPtr getImage(const std::string& name);
    static std::shared_ptr<platform::Sound> getSound(const std::string& name);
    // File of the packaged font "assets/fonts/" + name; empty when the set lacks it.
    static std::string getFont(const std::string& name);

    // Length in characters (UTF-8 code points), as the game's length thresholds count.
    static int textLength(const std::string& text);
    // One line, at most max characters before an added "...".
    static std::string abbrev(const std::string& text, int max);
    static std::string capitalize(const std::string& text);

    // A message for the user; here a line on standard output. Returns at once.
    static void messageBox(const std::string& message, const std::string& title = "",
                           const std::string& detail = "");
    static void writeFailMessage(const std::string& message);

    // Point in the half-open rectangle [left, top, right, bottom]; missing edges count as 0.
    static bool inside(const std::vector<int>& rect, int x, int y);

    // Waits until at least ms milliseconds have passed on the program's clock.
    static void sleep(int ms);

  private:
    static std::string versionUrlParam;
};

}  // namespace velm
