#include "Effects.h"

#include "EffectDesigns.h"
#include "music/Compositions.h"

namespace {

using fx::Wave;

EffectSpec mono(std::string name, double loudness, double factor, std::function<Mono()> make) {
    return {std::move(name), loudness, factor, [make] { return fx::toStereo(make()); }, false};
}

// A few bars of a track, played once and left to ring out.
EffectSpec stinger(std::string name, Song (*track)(), int fromBar, int toBar) {
    return {std::move(name), 0.8, 1.0, [=] { return track().renderExcerpt(fromBar, toBar, 3.0); },
            true};
}

}  // namespace

std::vector<EffectSpec> gameEffects() {
    using namespace designs;
    // Factors as the game applies them, so the file is levelled to loudness / factor.
    return {
        mono("click", 0.8, 1.0, [] { return click(1.0); }),
        mono("reverie", 0.9, 1.0, reverieChime),
        mono("step", 0.6, 0.5, [] { return step(1, 1.0); }),
        mono("swoosh", 0.6, 1.0, [] { return swoosh(500, 2600, 2); }),
        mono("WF-bark-single", 1.0, 2.0, bark),
        mono("WF-bite", 0.9, 1.0, bite),
        mono("WF-black-cloud-drop", 1.0, 1.0, cloudDrop),
        mono("WF-black-cloud-pop", 1.1, 3.0, cloudPop),
        mono("WF-block-drop", 1.0, 2.5, blockDrop),
        mono("WF-break", 1.0, 0.6, [] { return tileBreak(3, 1800, 140, 26); }),
        mono("WF-break2", 1.0, 0.6, [] { return tileBreak(4, 2300, 120, 22); }),
        mono("WF-error", 0.9, 1.0, error),
        mono("WF-exit", 1.1, 1.3,
             [] {
                 return ascend({1046.5, 1318.5, 1568.0, 2093.0, 2637.0}, 523.3, 5);
             }),
        mono("WF-jump-landing", 0.9, 2.0, jumpLanding),
        mono("WF-level-turn", 0.7, 2.0, [] { return levelTurn(false); }),
        mono("WF-level-turn-back", 0.7, 2.0, [] { return levelTurn(true); }),
        mono("WF-lightbeam2", 1.1, 6.0, lightBeam),
        mono("WF-vuzeve-float", 0.5, 0.35, vuzeveFloat),
        mono("WF-pickup-orb", 1.0, 2.0, pickupOrb),
        mono("WF-slide", 0.8, 2.0, [] { return slide(6, 700, 0.38); }),
        mono("WF-slide2", 0.8, 2.0, [] { return slide(7, 600, 0.34); }),
        mono("WF-star", 1.0, 1.0, star),
        mono("WF-tile-crack", 0.9, 1.0, tileCrack),
        mono("WF-tooltip", 0.7, 0.3, tooltip),
    };
}

std::vector<EffectSpec> olderEffects() {
    using namespace designs;
    return {
        mono("ascend", 1.0, 1.0,
             [] {
                 return ascend({784.0, 987.8, 1174.7, 1568.0}, 392.0, 201);
             }),
        mono("ascend2", 1.0, 1.0, ascendGlide),
        mono("break", 1.0, 1.0, [] { return tileBreak(202, 2000, 130, 24); }),
        mono("car_skid_and_crash", 1.0, 1.0, skidAndCrash),
        mono("click", 0.8, 1.0, [] { return click(1.2); }),
        mono("ding", 1.0, 1.0, ding),
        stinger("emptyrooms", compositions::emptyRooms, 2, 4),
        mono("jump", 0.9, 1.0, [] { return jump(300, 700, Wave::SINE); }),
        mono("jump2", 0.9, 1.0, [] { return jump(250, 800, Wave::TRIANGLE); }),
        stinger("music3", compositions::pastEvents, 4, 7),
        mono("pellet", 1.0, 1.0, pellet),
        mono("reset", 0.9, 1.0, reset),
        stinger("reverie", compositions::reverie, 8, 11),
        mono("step", 0.7, 1.0, [] { return step(203, 1.15); }),
        mono("switch2", 0.8, 1.0, [] { return switchTone(660, 990); }),
        mono("switch3", 0.8, 1.0, [] { return switchTone(990, 660); }),
        mono("swoosh", 0.7, 1.0, [] { return swoosh(700, 3000, 204); }),
        mono("WF-exit", 1.0, 1.0,
             [] {
                 return ascend({880.0, 1108.7, 1318.5, 1760.0, 2217.5}, 440.0, 205);
             }),
        mono("zap", 1.0, 1.0, [] { return zap(1800, 300, 0.2, 206); }),
        mono("zap2", 1.0, 1.0, [] { return zap(2600, 600, 0.25, 207); }),
    };
}
