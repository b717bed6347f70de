/*
 * Checks the packaged asset manifest: which ids it registers, with what kind, and how names
 * resolve to fonts, pictures and sounds. The first three tests use the real registry. The
 * PackagedAssets fixture instead points the registry's base folder at a temporary folder holding a
 * few written files and a real 5 by 4 PNG, and routes sound through a recording back end. The
 * fixture restores the old base folder when its suite ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/services/assetmanager_log_lines.h"
#include "platform/Assets.h"
#include "platform/RecordingSoundBackend.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetKind;
using platform::Assets;

// rfind from position 0 can match only at the start, so this is a prefix test that does not scan
// the rest of the string.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}
bool endsWith(const std::string& s, const std::string& ending) {
    return s.size() >= ending.size() &&
           s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

// The kind a packaged path must have, by its folder and file type.
std::optional<AssetKind> kindByPath(const std::string& id) {
    // Folder and extension decide the kind. An .ogg under assets/audio or assets/ogg is a sound,
    // and an .mp3 under assets/audio is music; any other id has no expected kind.
    if (startsWith(id, "assets/fonts/") && endsWith(id, ".ttf")) return AssetKind::FONT;
    if (startsWith(id, "assets/images/") && (endsWith(id, ".png") || endsWith(id, ".jpg")))
        return AssetKind::IMAGE;
    if (startsWith(id, "assets/audio/") && endsWith(id, ".ogg")) return AssetKind::SOUND;
    if (startsWith(id, "assets/audio/") && endsWith(id, ".mp3")) return AssetKind::MUSIC;
    if (startsWith(id, "assets/ogg/") && endsWith(id, ".ogg")) return AssetKind::SOUND;
    return std::nullopt;
}

TEST(AssetManifest, RegistersTheWholeSetOnce) {
    // A second call must not register anything again.
    AssetManifest::initialize();
    AssetManifest::initialize();
    const Assets& assets = Assets::packaged();
    const auto ids = assets.ids();
    EXPECT_EQ(ids.size(), 109u);

    struct Group {
        const char* folder;
        AssetKind kind;
        int count;
    };
    // The groups add up to the total, 3 + 55 + 24 + 7 + 20 = 109, with the audio folder split into
    // 24 sounds and 7 music files.
    const Group groups[] = {
        {"assets/fonts/", AssetKind::FONT, 3},   {"assets/images/", AssetKind::IMAGE, 55},
        {"assets/audio/", AssetKind::SOUND, 24}, {"assets/audio/", AssetKind::MUSIC, 7},
        {"assets/ogg/", AssetKind::SOUND, 20},
    };
    for (const auto& g : groups) {
        const auto n = std::count_if(ids.begin(), ids.end(), [&](const std::string& id) {
            return startsWith(id, g.folder) && assets.kindOf(id) == g.kind;
        });
        EXPECT_EQ(n, g.count) << g.folder;
    }
    for (const auto& id : ids) {
        EXPECT_EQ(assets.kindOf(id), kindByPath(id)) << id;
        // Id and path are the same relative path.
        EXPECT_EQ(assets.filePath(id), assets.baseFolder() + id);
    }
}

TEST(AssetManifest, RegisteringADuplicateLeavesOneEntry) {
    AssetManifest::initialize();
    Assets& assets = Assets::packaged();
    // Registering an id that is already there reports success, but adds no entry and keeps the
    // kind.
    EXPECT_TRUE(assets.registerEntry("assets/audio/WF-star.ogg", "assets/audio/WF-star.ogg",
                                     AssetKind::SOUND));
    EXPECT_EQ(assets.size(), 109u);
    EXPECT_EQ(assets.kindOf("assets/audio/WF-star.ogg"), AssetKind::SOUND);
}

TEST(AssetManifest, KnowsTheGamesNamesAndNoOthers) {
    AssetManifest::initialize();
    const Assets& assets = Assets::packaged();
    // Lookup goes by exact relative path and case. Bare names, wrong folders or extensions,
    // changed case and a bare folder are all unknown.
    for (const char* id : {"assets/images/story/character-storycards-vud.jpg",
                           "assets/images/tiles.png", "assets/fonts/handsean.ttf",
                           "assets/audio/WF-black-cloud.mp3", "assets/audio/WF-tile-crack.ogg",
                           "assets/ogg/zap2.ogg", "assets/ogg/car_skid_and_crash.ogg"}) {
        EXPECT_TRUE(assets.isRegistered(id)) << id;
    }
    for (const char* id : {"tiles.png", "assets/audio/zap2.ogg", "assets/audio/zap2.mp3",
                           "assets/audio/WF-star.mp3", "assets/images/Tiles.png", "assets/"}) {
        EXPECT_FALSE(assets.isRegistered(id)) << id;
    }
}

// The manifest over a folder of stand-in files, with a recording sound back end.
class PackagedAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        AssetManifest::initialize();
        auto backend = std::make_unique<platform::RecordingSoundBackend>();
        // The back end is set before any sound loads. The fixture keeps only a raw pointer,
        // because the sound system takes ownership.
        recording = backend.get();
        platform::SoundSystem::setBackend(std::move(backend));
        base = std::make_unique<TempFolder>("wf-manifest");
        for (const char* id :
             {"assets/fonts/handsean.ttf", "assets/audio/reverie.mp3", "assets/audio/reverie.ogg",
              "assets/audio/WF-star.ogg", "assets/ogg/zap2.ogg"}) {
            fs::create_directories((*base / id).parent_path());
            std::ofstream(*base / id) << "bytes";
        }
        fs::create_directories(*base / "assets/images");
        // A real PNG, so that decoding yields the width of 5 checked below.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (*base / "assets/images/tiles.png").c_str());
        SDL_FreeSurface(s);
        // The old base folder is kept so that TearDownTestSuite can restore it for later suites.
        previousBase = Assets::packaged().baseFolder();
        Assets::packaged().setBaseFolder(base->path().string());
    }
    static void TearDownTestSuite() {
        Assets::packaged().setBaseFolder(previousBase);
        base.reset();
    }
    template <class T>
    static T packaged(const std::string& name) {
        const platform::Asset asset = AssetManifest::getPackagedAsset(name);
        // When the variant holds another alternative, this gives a value-initialised T, such as a
        // null pointer or an empty string.
        return std::holds_alternative<T>(asset) ? std::get<T>(asset) : T{};
    }

    static inline platform::RecordingSoundBackend* recording = nullptr;
    static inline std::unique_ptr<TempFolder> base;
    static inline std::string previousBase;
};

using SoundPtr = std::shared_ptr<platform::Sound>;

TEST_F(PackagedAssets, GiveFontsPicturesAndSoundsByExactPath) {
    const std::string font = packaged<std::string>("assets/fonts/handsean.ttf");
    EXPECT_TRUE(fs::equivalent(font, *base / "assets/fonts/handsean.ttf"));
    EXPECT_TRUE(packaged<SoundPtr>("assets/audio/reverie.mp3"));
    EXPECT_TRUE(packaged<SoundPtr>("assets/ogg/zap2.ogg"));
    const auto tiles = packaged<platform::BitmapDataPtr>("assets/images/tiles.png");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->width(), 5);

    // None of these yields an asset: a bare name, a path through "..", a picture with no file
    // written here, and a changed case.
    for (const char* name : {"tiles.png", "assets/images/../images/tiles.png",
                             "assets/images/title.png", "assets/fonts/HANDSEAN.TTF"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(AssetManifest::getPackagedAsset(name)))
            << name;
    }
}

TEST_F(PackagedAssets, EffectsAndTracksResolveAsTheGameAsksForThem) {
    LogLines log;
    auto& manager = velm::AssetManager::getInstance();
    // An effect asked for as ".mp3" resolves to the ".ogg" of the same name in assets/audio, and
    // the manager returns the very pointer the manifest holds. A track keeps its ".mp3" even
    // though an ".ogg" of that name exists here, and neither lookup logs a line.
    const SoundPtr star = manager.getSound("WF-star.mp3");
    ASSERT_TRUE(star);
    EXPECT_EQ(star, packaged<SoundPtr>("assets/audio/WF-star.ogg"));
    const SoundPtr reverie = manager.getSound("reverie.mp3");
    ASSERT_TRUE(reverie);
    EXPECT_EQ(reverie, packaged<SoundPtr>("assets/audio/reverie.mp3"));
    EXPECT_EQ(log.taken(), std::vector<std::string>{});

    // "zap2" ships only in the older folder, which the registry never searches.
    const std::size_t playsBefore = recording->plays.size();
    velm::Audio::create()->playSound("zap2.mp3");
    EXPECT_EQ(recording->plays.size(), playsBefore);
    const auto lines = log.taken();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "### not loaded: zap2.ogg"), lines.end());
}

}  // namespace
