/*
 * Forwards the dialog input's story advance to the story overlay.
 */
#include "levels/StoryInputServices.h"

#include "levels/StoryManager.h"

void StoryInputServices::storyAdvance() {
    StoryManager::getInstance()->advance();
}
