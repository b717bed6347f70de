#include "screens/ModeLoading.h"

const std::shared_ptr<ModeLoading>& ModeLoading::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeLoading>(std::make_shared<ModeLoading>());
    return *instance;
}
