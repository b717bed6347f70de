#include "Picture.h"

namespace assetgen {

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addTilePictures(out);
    addCharacterPictures(out);
    addDogPictures(out);
    return out;
}

}  // namespace assetgen
