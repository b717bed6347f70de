#pragma once

#include <string>
#include <vector>

#include "Song.h"

// The game's music, one function per track.
namespace compositions {

Song reverie();      // title screen: calm
Song catAndMouse();  // playful
Song handsOfTime();  // nostalgic waltz
Song emptyRooms();   // lonely
Song pastEvents();   // reflective; also the credits
Song doNotEnter();   // tense
Song blackCloud();   // ominous

}  // namespace compositions
