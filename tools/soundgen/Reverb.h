#pragma once

#include <cstddef>
#include <vector>

#include "Signal.h"

// Stereo room: eight damped feedback combs and four all-pass diffusers per side, the right side
// tuned a little apart for width. Linear and time-invariant, so a loop's tail may be folded back.
class Reverb {
  public:
    // `size` 0..1 sets the decay, `damping` 0..1 how fast the highs fade.
    Reverb(double size, double damping);

    // Returns only the wet signal for `input`, `tailSeconds` longer than it.
    Stereo process(const Stereo& input, double tailSeconds);

  private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t pos = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> buffer;
        std::size_t pos = 0;
    };

    static double runComb(Comb& c, double x, double feedback, double damping);
    static double runAllPass(AllPass& a, double x);

    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
    double feedback_;
    double damping_;
};
