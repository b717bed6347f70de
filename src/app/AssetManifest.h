#pragma once

#include <string>

#include "platform/Assets.h"

// The game's packaged asset set: every font, picture, sound effect and music track, registered
// with the platform's packaged assets under its relative path ("assets/images/tiles.png").
class AssetManifest {
  public:
    // Registers the whole set; later calls return at once.
    static void initialize();

    // The packaged asset whose relative path is exactly `name`: a font's file path under
    // "assets/fonts/", a picture under "assets/images/", a sound under "assets/audio/" or
    // "assets/ogg/"; nothing for any other name.
    static platform::Asset getPackagedAsset(const std::string& name);
};
