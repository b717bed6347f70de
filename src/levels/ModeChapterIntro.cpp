#include "levels/ModeChapterIntro.h"

const std::shared_ptr<ModeChapterIntro>& ModeChapterIntro::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance =
        new std::shared_ptr<ModeChapterIntro>(std::make_shared<ModeChapterIntro>());
    return *instance;
}
