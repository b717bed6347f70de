#include "levels/ModeCredits.h"

const std::shared_ptr<ModeCredits>& ModeCredits::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeCredits>(std::make_shared<ModeCredits>());
    return *instance;
}
