#pragma once

#include <gtest/gtest.h>
#include "support/Pixels.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BitmapData.h"

namespace platform {
class Headless;
class RecordingSoundBackend;
}  // namespace platform

namespace widgets_test {

// The headless stage every widget test runs on: the packaged pictures and fonts registered, the
// application's fonts set, sounds recorded instead of played, the clock on manual.
platform::Headless& harness();
platform::RecordingSoundBackend& sounds();

class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the frame listeners (tweens and timers) for that many milliseconds, 10 at a time,
    // without drawing.
    static void run(int ms);
    // Sound files played since the test began ("click.ogg", ...), and how often one was.
    std::vector<std::string> played() const;
    int playsOf(const std::string& file) const;
    // Log lines written since the test began, and whether one of them holds the text.
    std::vector<std::string> loggedSince() const;
    bool logged(const std::string& part) const;

    // A picture of cells w x h with a gutter of 1, in `columns` columns, each cell filled with
    // the next colour, row by row; made the packaged picture of that name for this test.
    void provideCells(const std::string& name, int w, int h, int columns,
                      const std::vector<uint32_t>& colours);

  private:
    int logMark_ = 0;
    std::vector<std::string> provided_;
};

}  // namespace widgets_test
