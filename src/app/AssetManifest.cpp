/*
 * Registers the game's packaged assets with the platform, one folder at a time. Each folder pairs
 * a path prefix with an asset kind. Each file name in the folder's list is joined to that prefix,
 * and the result serves as both the asset's id and its path. initialize runs its work only on the
 * first call. getPackagedAsset calls initialize first, so a lookup works even when nothing has
 * registered the set yet.
 */
#include "app/AssetManifest.h"

#include <array>
#include <string_view>

namespace {

using platform::AssetKind;

// prefix ends in a slash, so prefix plus file name is a relative path such as
// "assets/fonts/handsean.ttf".
struct Folder {
    std::string_view prefix;
    AssetKind kind;
};

constexpr Folder FONTS{"assets/fonts/", AssetKind::FONT};
constexpr Folder IMAGES{"assets/images/", AssetKind::IMAGE};
constexpr Folder STORY_IMAGES{"assets/images/story/", AssetKind::IMAGE};
// EFFECTS and MUSIC share the same prefix and differ only in kind. Which kind a file gets depends
// on which list it appears in.
constexpr Folder EFFECTS{"assets/audio/", AssetKind::SOUND};
constexpr Folder MUSIC{"assets/audio/", AssetKind::MUSIC};
// Some names here, such as click.ogg, also appear in EFFECT_FILES. The different prefix keeps
// their paths, and so their ids, distinct.
constexpr Folder OLDER_EFFECTS{"assets/ogg/", AssetKind::SOUND};

// Class template argument deduction makes each list a std::array<const char*, N>, which matches
// registerFolder's parameter.
constexpr std::array FONT_FILES{"Komika_Text.ttf", "Komika_Text_Bold.ttf", "handsean.ttf"};

constexpr std::array IMAGE_FILES{
    "achievements.png",
    "anim-vud-alt.png",
    "anim-vud.png",
    "anim-virovave-alt.png",
    "anim-virovave.png",
    "anim-vuzeve.png",
    "arrows.png",
    "ascendparticle.png",
    "balloon.png",
    "beam.png",
    "beyondparticle.png",
    "black-cloud-bottom.png",
    "black-cloud-cover.png",
    "black-cloud-head.png",
    "black-cloud-top-cover.png",
    "button-characters.png",
    "button-home.png",
    "button-play.png",
    "button-reload.png",
    "button-skip.png",
    "button-text-big.png",
    "button-text-small.png",
    "button-undo.png",
    "character-vud.png",
    "character-virovave.png",
    "character-kiss.png",
    "character-vuzeve.png",
    "cross.png",
    "crystal.png",
    "endbeam.png",
    "exitglow.png",
    "facebook.png",
    "frame-game-blue1.jpg",
    "frame-game-blue2.jpg",
    "frame-game-blue3.jpg",
    "frame-game-brown1.jpg",
    "frame-game-brown2.jpg",
    "frame-game-brown3.jpg",
    "loadertiles.png",
    "particle.png",
    "pellet-animation.png",
    "pellet_iso.png",
    "shadow.png",
    "star.png",
    "text-box-big.png",
    "text-box-medium.png",
    "text-box-small.png",
    "tiles.png",
    "title.png",
    "twitter.png",
    "vantrellogo_back.png",
    "vantrellogo_front.png",
};

// Registered under the story subfolder of images, so these paths begin "assets/images/story/".
constexpr std::array STORY_IMAGE_FILES{
    "character-storycards-vud.jpg",
    "character-storycards-virovave.jpg",
    "character-storycards-vuzeve.jpg",
};

constexpr std::array EFFECT_FILES{
    "click.ogg",
    "reverie.ogg",
    "step.ogg",
    "swoosh.ogg",
    "WF-bark-single.ogg",
    "WF-bite.ogg",
    "WF-black-cloud-drop.ogg",
    "WF-black-cloud-pop.ogg",
    "WF-block-drop.ogg",
    "WF-break.ogg",
    "WF-break2.ogg",
    "WF-error.ogg",
    "WF-exit.ogg",
    "WF-jump-landing.ogg",
    "WF-level-turn-back.ogg",
    "WF-level-turn.ogg",
    "WF-lightbeam2.ogg",
    "WF-vuzeve-float.ogg",
    "WF-pickup-orb.ogg",
    "WF-slide.ogg",
    "WF-slide2.ogg",
    "WF-star.ogg",
    "WF-tile-crack.ogg",
    "WF-tooltip.ogg",
};

constexpr std::array MUSIC_FILES{
    "catnmouse.mp3",  "donotenter.mp3", "emptyrooms.mp3",     "handsoftime.mp3",
    "pastevents.mp3", "reverie.mp3",    "WF-black-cloud.mp3",
};

constexpr std::array OLDER_EFFECT_FILES{
    "ascend.ogg",  "ascend2.ogg", "break.ogg",      "car_skid_and_crash.ogg",
    "click.ogg",   "ding.ogg",    "emptyrooms.ogg", "jump.ogg",
    "jump2.ogg",   "music3.ogg",  "pellet.ogg",     "reset.ogg",
    "reverie.ogg", "step.ogg",    "switch2.ogg",    "switch3.ogg",
    "swoosh.ogg",  "WF-exit.ogg", "zap.ogg",        "zap2.ogg",
};

// N is deduced from each list, so one function serves lists of any length.
template <std::size_t N>
void registerFolder(const Folder& folder, const std::array<const char*, N>& files) {
    auto& assets = platform::Assets::packaged();
    for (const char* file : files) {
        // Id and path are the same relative path.
        const std::string path = std::string(folder.prefix) + file;
        // The arguments are id, path and kind, in that order.
        assets.registerEntry(path, path, folder.kind);
    }
}

}  // namespace

void AssetManifest::initialize() {
    // The flag is set before any registration runs, so only the first call registers anything.
    static bool initialized = false;
    if (initialized) return;
    initialized = true;
    registerFolder(FONTS, FONT_FILES);
    registerFolder(IMAGES, IMAGE_FILES);
    registerFolder(STORY_IMAGES, STORY_IMAGE_FILES);
    registerFolder(EFFECTS, EFFECT_FILES);
    registerFolder(MUSIC, MUSIC_FILES);
    registerFolder(OLDER_EFFECTS, OLDER_EFFECT_FILES);
}

platform::Asset AssetManifest::getPackagedAsset(const std::string& name) {
    // The lookup matches the exact registered path; a name not in these lists finds nothing.
    initialize();
    return platform::Assets::packaged().get(name);
}
