#include "screens/ModeLogo.h"

const std::shared_ptr<ModeLogo>& ModeLogo::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeLogo>(std::make_shared<ModeLogo>());
    return *instance;
}
