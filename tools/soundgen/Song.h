#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Score.h"
#include "Signal.h"
#include "Voice.h"

// A piece of music: parts of notes on a beat grid, mixed through a shared room and echo.
class Song {
  public:
    struct Part {
        Voice voice = Voice::PAD;
        std::vector<ScoreNote> notes;
        double gain = 1.0;
        double pan = 0.0;
        double reverb = 0.3;  // send to the room
        double echo = 0.0;    // send to the ping-pong delay
    };

    Song(double bpm, int beatsPerBar, int bars, std::uint64_t seed);

    Part& add(Voice voice, double gain, double pan, double reverb, double echo = 0.0);
    void setRoom(double size, double damping);
    void setEcho(double beats, double feedback);

    // Adds `text` (melody notation) from bar `bar` on; throws when it does not fill exactly
    // `bars` bars, so a slip in a written line cannot shift the loop.
    void addLine(Part& part, std::string_view text, int bar, int bars, double velocity) const;

    double beatsPerBar() const { return beatsPerBar_; }
    double totalBeats() const { return beatsPerBar_ * bars_; }

    // The whole song, exactly its bars long: what rings past the end is folded onto the start,
    // as it sounds when the song repeats, and both ends are faded to silence, since the game
    // starts the track again rather than looping it.
    Stereo renderTrack() const;

    // Bars [fromBar, toBar) played once, left to ring out over `tailSeconds` and faded.
    Stereo renderExcerpt(int fromBar, int toBar, double tailSeconds) const;

  private:
    Stereo renderNotes(double fromBeat, double toBeat, double tailSeconds) const;
    double secondsPerBeat() const { return 60.0 / bpm_; }

    double bpm_;
    double beatsPerBar_;
    int bars_;
    std::uint64_t seed_;
    std::deque<Part> parts_;  // a deque keeps handed-out parts in place
    double roomSize_ = 0.8;
    double roomDamping_ = 0.5;
    double echoBeats_ = 0.75;
    double echoFeedback_ = 0.35;
};
