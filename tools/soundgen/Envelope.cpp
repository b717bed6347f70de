/*
 * Evaluates the envelope: a smooth-step attack, then an exponential decay toward sustain, then a
 * squared fall from whatever level the note had reached when let go, down to zero.
 */
#include "Envelope.h"

#include <cmath>

#include "Dsp.h"

double Envelope::heldLevel(double t) const {
    if (t < attack_) return dsp::smoothStep(t / attack_);
    const double since = t - attack_;
    return sustain_ + (1.0 - sustain_) * std::exp(-4.0 * since / decay_);
}

double Envelope::level(double t, double held) const {
    if (t < 0.0) return 0.0;
    if (t < held) return heldLevel(t);
    const double x = (t - held) / release_;
    if (x >= 1.0) return 0.0;
    const double fall = 1.0 - x;
    return heldLevel(held) * fall * fall;
}
