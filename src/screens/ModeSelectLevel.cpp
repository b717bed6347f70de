#include "screens/ModeSelectLevel.h"

const std::shared_ptr<ModeSelectLevel>& ModeSelectLevel::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance =
        new std::shared_ptr<ModeSelectLevel>(std::make_shared<ModeSelectLevel>());
    return *instance;
}
