/*
 * Turns a frequency, a q and, for the shelf, a gain in decibels into biquad coefficients; each
 * design gets cos w and alpha once from shape, then hands six raw terms to set, which divides by
 * a0 so that process never has to.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace {

struct Shape {
    double cosw;
    double alpha;
};

Shape shape(double hz, double q) {
    // The frequency is held between 10 Hz and 0.45 of the sample rate (19845 Hz), and q at no less
    // than 0.05; at 1000 Hz and q 1, w is about 0.1425, cos w about 0.9899 and alpha about 0.0710.
    const double w = dsp::TWO_PI * std::clamp(hz, 10.0, dsp::SAMPLE_RATE * 0.45) / dsp::SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

void Biquad::lowPass(double hz, double q) {
    const Shape s = shape(hz, q);
    set((1.0 - s.cosw) / 2.0, 1.0 - s.cosw, (1.0 - s.cosw) / 2.0, 1.0 + s.alpha, -2.0 * s.cosw,
        1.0 - s.alpha);
}

void Biquad::highPass(double hz, double q) {
    const Shape s = shape(hz, q);
    set((1.0 + s.cosw) / 2.0, -(1.0 + s.cosw), (1.0 + s.cosw) / 2.0, 1.0 + s.alpha, -2.0 * s.cosw,
        1.0 - s.alpha);
}

void Biquad::bandPass(double hz, double q) {
    const Shape s = shape(hz, q);
    set(s.alpha, 0.0, -s.alpha, 1.0 + s.alpha, -2.0 * s.cosw, 1.0 - s.alpha);
}

void Biquad::highShelf(double hz, double db, double q) {
    const Shape s = shape(hz, q);
    const double a = std::pow(10.0, db / 40.0), root = 2.0 * std::sqrt(a) * s.alpha;
    set(a * ((a + 1.0) + (a - 1.0) * s.cosw + root), -2.0 * a * ((a - 1.0) + (a + 1.0) * s.cosw),
        a * ((a + 1.0) + (a - 1.0) * s.cosw - root), (a + 1.0) - (a - 1.0) * s.cosw + root,
        2.0 * ((a - 1.0) - (a + 1.0) * s.cosw), (a + 1.0) - (a - 1.0) * s.cosw - root);
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}
