/*
 * Builds the full picture list by calling each family's adder in turn on one vector, so this call
 * order fixes the list's order.
 */
#include "Picture.h"

namespace assetgen {

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addTilePictures(out);
    addCharacterPictures(out);
    addDogPictures(out);
    addBlockAndOrbPictures(out);
    addButtonPictures(out);
    addBoxAndArrowPictures(out);
    addTrophyPictures(out);
    addStoryCardPictures(out);
    addSceneryPictures(out);
    addEffectPictures(out);
    addTitlePictures(out);
    return out;
}

}  // namespace assetgen
