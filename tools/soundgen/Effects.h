#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

// One sound effect file to make.
struct EffectSpec {
    std::string name;  // file name without ".ogg"
    // How loud it should sound in play (1 = an ordinary effect); the game scales some effects by
    // its own factor, so the file is levelled to loudness / factor.
    double loudness = 1.0;
    double factor = 1.0;
    std::function<Stereo()> render;
    bool stereo = false;
};

// The effects the game plays (assets/audio/).
std::vector<EffectSpec> gameEffects();
// The older effect set packaged beside them (assets/ogg/).
std::vector<EffectSpec> olderEffects();
