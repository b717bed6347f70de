#pragma once

#include <cstddef>

namespace platform {

// The last stage of the mix: keeps the sum of everything playing under full scale when loud
// sounds meet. Below the threshold every sample passes untouched, bit for bit. A frame over it
// lowers the gain at once, far enough that nothing leaves above the ceiling; the gain then comes
// back slowly, so that the music under a loud moment does not pump. Frames are interleaved
// floats and share one gain, which keeps the stereo image; the limiter counts frames, not time.
class OutputLimiter {
  public:
    static constexpr float THRESHOLD = 0.70795f;  // -3 dBFS
    static constexpr float CEILING = 0.96605f;    // -0.3 dBFS
    // The time the gain takes to come back two thirds of the way.
    static constexpr double RELEASE_SECONDS = 0.4;

    OutputLimiter(int framesPerSecond, int channels);

    void process(float* samples, std::size_t frames);
    double gain() const { return gain_; }

  private:
    int channels_;
    double release_;
    double gain_ = 1.0;
};

}  // namespace platform
