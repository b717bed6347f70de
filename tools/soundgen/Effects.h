#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

// How much an effect matters to the player; effects of one kind sound equally loud in play.
enum class Importance {
    REWARD,     // an exit reached, a star won
    EVENT,      // something on the board happened: a tile broke, a beam fired, a block fell
    INTERFACE,  // buttons, menus and hints
    MOVEMENT,   // steps and slides, heard all the time, over the music
};

// The loudness in play, in dB of full scale as `level::loudness` measures it.
double inPlayDb(Importance importance);

// One sound effect file to make.
struct EffectSpec {
    std::string name;  // file name without ".ogg"
    Importance importance = Importance::EVENT;
    // The game's own loudness factor for this effect (1 where it has none).
    double factor = 1.0;
    std::function<Stereo()> render;
    bool stereo = false;
    // Played on moves of the game (a step, a tile cracking or crumbling, a landing): kept clear
    // of clipping when several sound at once over the music.
    bool everyMove = false;
};

// The effects the game plays (assets/audio/).
std::vector<EffectSpec> gameEffects();
// The older effect set packaged beside them (assets/ogg/).
std::vector<EffectSpec> olderEffects();
