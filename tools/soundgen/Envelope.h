#pragma once

// Attack-decay-sustain-release shape of a held note; times in seconds. The attack rises without
// a corner and the release falls to exactly zero, so notes never click.
class Envelope {
  public:
    Envelope(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    // Level at `t` seconds after the note starts, for a note held `held` seconds.
    double level(double t, double held) const;

    double release() const { return release_; }

  private:
    double heldLevel(double t) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};
