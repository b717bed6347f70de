/*
 * Lists every effect file the generator makes, as EffectSpec values whose render lambdas call a
 * design, or render bars of a composition, when invoked. mono wraps a mono design as identical
 * stereo channels. everyMove flags an effect to be kept clear of clipping, and stinger makes a
 * stereo excerpt. inPlayDb gives each importance its target loudness.
 */
#include "Effects.h"

#include "EffectDesigns.h"
#include "music/Compositions.h"

namespace {

using fx::Wave;
constexpr Importance REWARD = Importance::REWARD;
constexpr Importance EVENT = Importance::EVENT;
constexpr Importance INTERFACE = Importance::INTERFACE;
constexpr Importance MOVEMENT = Importance::MOVEMENT;

// make is copied into the render lambda, so each call to render runs the design anew and
// duplicates its result to both sides; stereo stays false.
EffectSpec mono(std::string name, Importance importance, double factor,
                std::function<Mono()> make) {
    return {std::move(name), importance, factor, [make] { return fx::toStereo(make()); }, false};
}

// Takes the spec by value and returns the flagged copy, so it can wrap a call to mono directly.
EffectSpec everyMove(EffectSpec spec) {
    spec.everyMove = true;
    return spec;
}

// A few bars of a track, played once and left to ring out.
EffectSpec stinger(std::string name, Song (*track)(), int fromBar, int toBar) {
    // The track function and the bars are captured by value. Each render builds the whole song
    // again, then renders only bars fromBar to toBar. These are the only specs marked stereo.
    return {std::move(name), INTERFACE, 1.0,
            [=] { return track().renderExcerpt(fromBar, toBar, 3.0); }, true};
}

}  // namespace

// REWARD sits loudest at -17 dB, while INTERFACE and MOVEMENT share -21 dB.
double inPlayDb(Importance importance) {
    switch (importance) {
        case Importance::REWARD:
            return -17.0;
        case Importance::EVENT:
            return -19.0;
        case Importance::INTERFACE:
            return -21.0;
        case Importance::MOVEMENT:
            return -21.0;
    }
    // Reached only for a value outside the four enumerators; it takes the EVENT level.
    return -19.0;
}

// Some names also appear in olderEffects (click, step, swoosh, WF-exit) with different parameters;
// the two lists are meant for different folders.
std::vector<EffectSpec> gameEffects() {
    using namespace designs;
    // Factors as the game applies them, so that the file can make up for them.
    return {
        mono("click", INTERFACE, 1.0, [] { return click(1.0); }),
        mono("reverie", INTERFACE, 1.0, reverieChime),
        everyMove(mono("step", MOVEMENT, 0.5, [] { return step(1, 1.0); })),
        mono("swoosh", INTERFACE, 1.0, [] { return swoosh(500, 2600, 2); }),
        mono("WF-bark-single", EVENT, 2.0, bark),
        mono("WF-bite", EVENT, 1.0, bite),
        mono("WF-black-cloud-drop", EVENT, 1.0, cloudDrop),
        mono("WF-black-cloud-pop", EVENT, 3.0, cloudPop),
        mono("WF-block-drop", EVENT, 2.5, blockDrop),
        everyMove(mono("WF-break", EVENT, 0.6, [] { return tileBreak(3, 1800, 140, 26); })),
        everyMove(mono("WF-break2", EVENT, 0.6, [] { return tileBreak(4, 2300, 120, 22); })),
        mono("WF-error", EVENT, 1.0, error),
        mono("WF-exit", REWARD, 1.3,
             [] {
                 // Five rising notes over a pad at 523.3 Hz, with seed 5; the older WF-exit uses
                 // other notes, a different pad and a different seed.
                 return ascend({1046.5, 1318.5, 1568.0, 2093.0, 2637.0}, 523.3, 5);
             }),
        everyMove(mono("WF-jump-landing", MOVEMENT, 2.0, jumpLanding)),
        mono("WF-level-turn", EVENT, 2.0, [] { return levelTurn(false); }),
        mono("WF-level-turn-back", EVENT, 2.0, [] { return levelTurn(true); }),
        mono("WF-lightbeam2", EVENT, 6.0, lightBeam),
        mono("WF-vuzeve-float", MOVEMENT, 0.35, vuzeveFloat),
        mono("WF-pickup-orb", EVENT, 2.0, pickupOrb),
        mono("WF-slide", MOVEMENT, 2.0, [] { return slide(6, 700, 0.38); }),
        mono("WF-slide2", MOVEMENT, 2.0, [] { return slide(7, 600, 0.34); }),
        mono("WF-star", REWARD, 1.0, star),
        everyMove(mono("WF-tile-crack", EVENT, 1.0, tileCrack)),
        mono("WF-tooltip", INTERFACE, 0.3, tooltip),
    };
}

// Every factor here is 1, and three entries are stingers rendered from compositions.
std::vector<EffectSpec> olderEffects() {
    using namespace designs;
    return {
        mono("ascend", REWARD, 1.0,
             [] {
                 return ascend({784.0, 987.8, 1174.7, 1568.0}, 392.0, 201);
             }),
        mono("ascend2", REWARD, 1.0, ascendGlide),
        mono("break", EVENT, 1.0, [] { return tileBreak(202, 2000, 130, 24); }),
        mono("car_skid_and_crash", EVENT, 1.0, skidAndCrash),
        mono("click", INTERFACE, 1.0, [] { return click(1.2); }),
        mono("ding", REWARD, 1.0, ding),
        stinger("emptyrooms", compositions::emptyRooms, 2, 4),
        mono("jump", MOVEMENT, 1.0, [] { return jump(300, 700, Wave::SINE); }),
        mono("jump2", MOVEMENT, 1.0, [] { return jump(250, 800, Wave::TRIANGLE); }),
        stinger("music3", compositions::pastEvents, 4, 7),
        mono("pellet", EVENT, 1.0, pellet),
        mono("reset", EVENT, 1.0, reset),
        stinger("reverie", compositions::reverie, 8, 11),
        mono("step", MOVEMENT, 1.0, [] { return step(203, 1.15); }),
        mono("switch2", INTERFACE, 1.0, [] { return switchTone(660, 990); }),
        mono("switch3", INTERFACE, 1.0, [] { return switchTone(990, 660); }),
        mono("swoosh", INTERFACE, 1.0, [] { return swoosh(700, 3000, 204); }),
        mono("WF-exit", REWARD, 1.0,
             [] {
                 return ascend({880.0, 1108.7, 1318.5, 1760.0, 2217.5}, 440.0, 205);
             }),
        mono("zap", EVENT, 1.0, [] { return zap(1800, 300, 0.2, 206); }),
        mono("zap2", EVENT, 1.0, [] { return zap(2600, 600, 0.25, 207); }),
    };
}
