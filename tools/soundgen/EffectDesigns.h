/*
 * Declares one function per effect design, each building and returning a fresh mono signal.
 * Effects.cpp calls them inside lambdas, so a sound is rendered only when its spec's render runs.
 * Where a design takes arguments such as seeds, pitches or sweep ends, one function yields several
 * named effects, like the two tile breaks.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

#include "EffectKit.h"
#include "Signal.h"

// Every effect's sound; parameters make the variants of a kind.
namespace designs {

Mono click(double pitch);
Mono step(std::uint64_t seed, double pitch);
Mono swoosh(double from, double to, std::uint64_t seed);
Mono bark();
Mono bite();
Mono cloudDrop();
Mono cloudPop();
Mono blockDrop();
Mono tileBreak(std::uint64_t seed, double crackHz, double thumpHz, int bits);
Mono error();
Mono ascend(std::initializer_list<double> notes, double padHz, std::uint64_t seed);
Mono jumpLanding();
Mono levelTurn(bool back);
Mono zap(double from, double to, double seconds, std::uint64_t seed);
Mono lightBeam();
Mono vuzeveFloat();
Mono pickupOrb();
Mono slide(std::uint64_t seed, double hz, double seconds);
Mono star();
Mono tileCrack();
Mono blip(double from, double to);
Mono tooltip();
Mono reverieChime();
Mono ding();
Mono jump(double from, double to, fx::Wave wave);
Mono pellet();
Mono reset();
Mono switchTone(double first, double second);
Mono ascendGlide();
Mono skidAndCrash();

}  // namespace designs
