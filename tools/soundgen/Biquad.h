#pragma once

// Second-order filter after the well-known audio-cookbook formulas; the coefficients may be
// changed between samples for sweeps.
class Biquad {
  public:
    void lowPass(double hz, double q);
    void highPass(double hz, double q);
    // Band pass with 0 dB gain at the centre.
    void bandPass(double hz, double q);
    // Lifts (or cuts) everything above `hz` by `db` decibels.
    void highShelf(double hz, double db, double q);

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};
