#include <cstdlib>

namespace {

// Every test program runs without a display or a sound card, whoever starts it and whatever
// drivers the environment names: a real window or device would make results depend on the machine.
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

}  // namespace
