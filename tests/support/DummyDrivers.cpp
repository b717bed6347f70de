#include <cstdlib>

namespace {

// Every test program runs without a display or a sound card, whoever starts it.
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
