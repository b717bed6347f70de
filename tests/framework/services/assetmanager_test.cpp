/*
 * Drives the AssetManager singleton against a small packaged set written to a temporary folder.
 * getImage and getSound resolve short names under the image and audio folders and share what they
 * load, while isLoaded and createLoader classify names by extension. addPriorityAssets,
 * assetLoaded and assetFailed count priority loads down to loadingCompleteHandler. Misses,
 * refusals and unknown types leave "###" lines in the log, which LogLines collects from the point
 * it is made. The suite writes and registers the files once, and TearDown empties the manager's
 * loader maps, counters, handler and loaded assets after each test, so every test starts with
 * nothing cached.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/Velm.h"
#include "framework/services/assetmanager_log_lines.h"
#include "platform/Assets.h"
#include "platform/RecordingSoundBackend.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetKind;
using velm::AssetManager;

using Lines = std::vector<std::string>;

// A small packaged set shaped like the game's: pictures, effects as ".ogg", music as ".mp3",
// and the older effect folder that look-ups never reach.
class AssetManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The folder lives for the whole suite and is removed in TearDownTestSuite.
        base = std::make_unique<TempFolder>("wf-assetmanager");
        const struct {
            const char* id;
            AssetKind kind;
        } entries[] = {
            {"assets/images/tiles.png", AssetKind::IMAGE},
            {"assets/images/story/card.jpg", AssetKind::IMAGE},
            {"assets/audio/WF-star.ogg", AssetKind::SOUND},
            {"assets/audio/reverie.ogg", AssetKind::SOUND},
            {"assets/audio/reverie.mp3", AssetKind::MUSIC},
            {"assets/ogg/zap2.ogg", AssetKind::SOUND},
            {"assets/fonts/face.ttf", AssetKind::FONT},
        };
        // One back end for the suite: the registry keeps the sounds loaded through it.
        auto backend = std::make_unique<platform::RecordingSoundBackend>();
        // Kept so tests can read the plays recorded by the back end that the sound system now
        // owns.
        recording = backend.get();
        platform::SoundSystem::setBackend(std::move(backend));
        auto& packaged = platform::Assets::packaged();
        // The previous base folder is saved so TearDownTestSuite can put it back.
        previousBase = packaged.baseFolder();
        packaged.setBaseFolder(base->path().string());
        for (const auto& e : entries) {
            const fs::path file = *base / e.id;
            fs::create_directories(file.parent_path());
            if (e.kind == AssetKind::IMAGE) {
                // Pictures are real 3 by 2 images, so loading one yields a bitmap of width 3; the
                // other kinds only need a file that exists.
                SDL_Surface* s =
                    SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
                IMG_SavePNG(s, file.c_str());
                SDL_FreeSurface(s);
            } else {
                std::ofstream(file) << "bytes";
            }
            // Each file is registered under its path relative to the base folder, as both its id
            // and its file name, with its kind.
            packaged.registerEntry(e.id, e.id, e.kind);
        }
    }
    static void TearDownTestSuite() {
        platform::Assets::packaged().setBaseFolder(previousBase);
        base.reset();
    }
    void TearDown() override {
        auto& manager = AssetManager::getInstance();
        // The manager is a singleton, so its loader state and loaded assets are cleared here or
        // they would reach the next test.
        manager.loadingCompleteHandler = nullptr;
        manager.prioAssetsLoading = 0;
        manager.prioAssetsTotal = 0;
        manager.prioLoaders.clear();
        manager.loadersByUrl.clear();
        manager.loadedAssets.clear();
    }
    // Gives the registry's own sound object for an id, so tests can compare identities with what
    // the manager hands out.
    static std::shared_ptr<platform::Sound> packagedSound(const std::string& id) {
        return platform::Assets::packaged().getSound(id);
    }

    static inline std::unique_ptr<TempFolder> base;
    static inline std::string previousBase;
    static inline platform::RecordingSoundBackend* recording = nullptr;
};

TEST_F(AssetManagerTest, EffectsResolveToTheirOggFileAndMusicToItsTrack) {
    LogLines log;
    auto& manager = AssetManager::getInstance();
    // No "WF-star.mp3" track is packaged, so the name falls back to the effect "WF-star.ogg" in
    // the audio folder.
    const auto star = manager.getSound("WF-star.mp3");
    ASSERT_TRUE(star);
    EXPECT_EQ(star, packagedSound("assets/audio/WF-star.ogg"));
    // The track itself comes first, though an effect of the same stem exists.
    const auto reverie = manager.getSound("reverie.mp3");
    ASSERT_TRUE(reverie);
    EXPECT_EQ(reverie, packagedSound("assets/audio/reverie.mp3"));
    EXPECT_NE(reverie, packagedSound("assets/audio/reverie.ogg"));
    // Asking by the .ogg name returns the very same object.
    EXPECT_EQ(manager.getSound("WF-star.ogg"), star);
    EXPECT_EQ(log.taken(), Lines{});
}

TEST_F(AssetManagerTest, UnresolvedNamesAreLoggedAndGiveNothing) {
    struct Case {
        bool sound;
        const char* name;
        const char* line;
    };
    // Each case gets its own LogLines, so exactly one line per miss is expected. A .mp3 effect
    // name is logged under the .ogg name it was tried as and other names as given. Matching is
    // case-sensitive, and names that climb out of the folder or are absolute find nothing.
    const Case cases[] = {
        // Only "assets/audio/" is searched: the older effect folder is never reached.
        {true, "zap2.mp3", "### not loaded: zap2.ogg"},
        {true, "../ogg/zap2.ogg", "### not loaded: ../ogg/zap2.ogg"},
        {true, "missing.wav", "### not loaded: missing.wav"},
        {false, "missing.png", "### not loaded: missing.png"},
        {false, "../images/tiles.png", "### not loaded: ../images/tiles.png"},
        {false, "/etc/passwd", "### not loaded: /etc/passwd"},
        {false, "TILES.PNG", "### not loaded: TILES.PNG"},
    };
    auto& manager = AssetManager::getInstance();
    for (const auto& c : cases) {
        LogLines log;
        if (c.sound) {
            EXPECT_EQ(manager.getSound(c.name), nullptr) << c.name;
        } else {
            EXPECT_EQ(manager.getImage(c.name), nullptr) << c.name;
        }
        EXPECT_EQ(log.taken(), Lines{c.line});
    }
}

TEST_F(AssetManagerTest, QuietLookUpsLogNothing) {
    LogLines log;
    auto& manager = AssetManager::getInstance();
    // Passing false as the second argument keeps a miss out of the log.
    EXPECT_EQ(manager.getImage("missing.png", false), nullptr);
    EXPECT_EQ(manager.getSound("zap2.mp3", false), nullptr);
    EXPECT_EQ(log.taken(), Lines{});
}

TEST_F(AssetManagerTest, PicturesComeFromTheImageFolderAndAreShared) {
    auto& manager = AssetManager::getInstance();
    const auto tiles = manager.getImage("tiles.png");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->width(), 3);
    // A second look-up and the Velm::getImage shortcut both return the same shared bitmap.
    EXPECT_EQ(manager.getImage("tiles.png"), tiles);
    EXPECT_EQ(velm::Velm::getImage("tiles.png"), tiles);
    // Names may reach into subfolders of the image folder.
    EXPECT_TRUE(manager.getImage("story/card.jpg"));
}

TEST_F(AssetManagerTest, IsLoadedKnowsPicturesAndMp3NamesOnly) {
    struct Case {
        const char* name;
        bool loaded;
        Lines lines;
    };
    // Names ending in ".png", ".jpg" or ".mp3" answer without logging, whether or not a file
    // exists. The ".ogg", ".ttf", upper-case and empty names here log "Unknown type" and answer
    // false.
    const Case cases[] = {
        {"tiles.png", true, {}},
        {"story/card.jpg", true, {}},
        {"WF-star.mp3", true, {}},
        {"reverie.mp3", true, {}},
        {"zap2.mp3", false, {}},
        {"missing.png", false, {}},
        {"WF-star.ogg", false, {"### Unknown type: WF-star.ogg"}},
        {"face.ttf", false, {"### Unknown type: face.ttf"}},
        {"TILES.PNG", false, {"### Unknown type: TILES.PNG"}},
        {"", false, {"### Unknown type: "}},
    };
    for (const auto& c : cases) {
        LogLines log;
        EXPECT_EQ(AssetManager::getInstance().isLoaded(c.name), c.loaded) << c.name;
        EXPECT_EQ(log.taken(), c.lines) << c.name;
    }
}

TEST_F(AssetManagerTest, PriorityListCompletesAtOnce) {
    auto& manager = AssetManager::getInstance();
    int calls = 0;
    manager.loadingCompleteHandler = [&] { ++calls; };
    // An empty list finishes at once and calls the handler.
    manager.addPriorityAssets({});
    EXPECT_EQ(calls, 1);
    LogLines log;
    // Packaged assets are found without any loader, so the call completes at once; the unknown
    // ".ogg" name is logged and not waited for.
    manager.addPriorityAssets({"tiles.png", "WF-star.mp3", "WF-star.ogg"});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.taken(), Lines{"### Unknown type: WF-star.ogg"});
    EXPECT_EQ(manager.getFractionLoaded(), 1.0);

    manager.loadingCompleteHandler = nullptr;
    // With no handler set, finishing calls nothing.
    manager.addPriorityAssets({"tiles.png"});
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetManagerTest, ArrivingPriorityAssetsCountDownToTheHandler) {
    auto& manager = AssetManager::getInstance();
    int calls = 0;
    manager.loadingCompleteHandler = [&] { ++calls; };
    // Two loads in flight are set up by hand: both maps hold name to address, and two of two are
    // outstanding.
    manager.prioLoaders = {{"a.png", "assetsDynamic/images/a.png"},
                           {"b.mp3", "assetsDynamic/audio/b.mp3"}};
    manager.loadersByUrl = manager.prioLoaders;
    manager.prioAssetsLoading = 2;
    manager.prioAssetsTotal = 2;
    EXPECT_EQ(manager.getFractionLoaded(), 0.0);

    const auto picture = std::make_shared<platform::BitmapData>(1, 1);
    manager.assetLoaded("a.png", picture);
    // The fraction is (total - loading) / total, here (2 - 1) / 2.
    EXPECT_EQ(manager.getFractionLoaded(), 0.5);
    EXPECT_EQ(calls, 0);
    // A delivered asset leaves loadersByUrl and is cached under its name.
    EXPECT_FALSE(manager.loadersByUrl.contains("a.png"));
    EXPECT_EQ(manager.getImage("a.png"), picture);

    // An asset that nobody waits for changes no count.
    manager.assetLoaded("c.png", picture);
    EXPECT_EQ(manager.prioAssetsLoading, 1);

    // The last arrival brings the count to 0 and calls the handler once.
    manager.assetLoaded("b.mp3", packagedSound("assets/audio/WF-star.ogg"));
    EXPECT_EQ(manager.getFractionLoaded(), 1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.getSound("b.mp3"), packagedSound("assets/audio/WF-star.ogg"));
}

TEST_F(AssetManagerTest, AFailedPriorityAssetCountsAsFinishedWithALogLine) {
    LogLines log;
    auto& manager = AssetManager::getInstance();
    int calls = 0;
    manager.loadingCompleteHandler = [&] { ++calls; };
    manager.prioLoaders = {{"a.png", "assetsDynamic/images/a.png"},
                           {"b.mp3", "assetsDynamic/audio/b.mp3"}};
    manager.loadersByUrl = manager.prioLoaders;
    manager.prioAssetsLoading = 2;
    manager.prioAssetsTotal = 2;

    // A failure counts as finished just like an arrival, so one of two gives 0.5.
    manager.assetFailed("a.png", "no such file");
    EXPECT_EQ(manager.getFractionLoaded(), 0.5);
    EXPECT_EQ(calls, 0);
    // A failure nobody waits for, or a second one, changes no count.
    manager.assetFailed("a.png", "no such file");
    manager.assetFailed("c.png", "no such file");
    EXPECT_EQ(manager.prioAssetsLoading, 1);
    manager.assetFailed("b.mp3", "cut off");
    EXPECT_EQ(manager.getFractionLoaded(), 1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.getImage("a.png", false), nullptr);
    // Every failure is logged, including the repeat and the one nobody waits for.
    EXPECT_EQ(
        log.taken(),
        (Lines{"### could not load a.png: no such file", "### could not load a.png: no such file",
               "### could not load c.png: no such file", "### could not load b.mp3: cut off"}));
}

TEST_F(AssetManagerTest, AssetOfTheWrongKindIsRefused) {
    LogLines log;
    auto& manager = AssetManager::getInstance();
    // A sound delivered for a picture name, or a bitmap for a ".mp3" name, is refused with a log
    // line and not cached.
    manager.assetLoaded("odd.png", packagedSound("assets/audio/WF-star.ogg"));
    manager.assetLoaded("odd.mp3", std::make_shared<platform::BitmapData>(1, 1));
    EXPECT_EQ(manager.getImage("odd.png", false), nullptr);
    EXPECT_EQ(manager.getSound("odd.mp3", false), nullptr);
    EXPECT_EQ(log.taken(),
              (Lines{"### incorrect type for odd.png", "### incorrect type for odd.mp3"}));
}

TEST_F(AssetManagerTest, LoaderAddressesFollowTheKind) {
    LogLines log;
    const auto& manager = AssetManager::getInstance();
    // The loader address is "assetsDynamic/" plus "images/" or "audio/" by kind, followed by the
    // name as given. An unknown type yields no address and a log line.
    EXPECT_EQ(manager.createLoader("tiles.png"), "assetsDynamic/images/tiles.png");
    EXPECT_EQ(manager.createLoader("story/card.jpg"), "assetsDynamic/images/story/card.jpg");
    EXPECT_EQ(manager.createLoader("reverie.mp3"), "assetsDynamic/audio/reverie.mp3");
    EXPECT_EQ(manager.createLoader("face.ttf"), std::nullopt);
    EXPECT_EQ(log.taken(), Lines{"### Unknown type: face.ttf"});
}

TEST_F(AssetManagerTest, MissingEffectPlaysNothing) {
    LogLines log;
    // Created without a resolver, the Audio service looks sounds up through the packaged assets.
    // The missing effect plays nothing and the present one plays the packaged file.
    auto audio = velm::Audio::create();
    const std::size_t before = recording->plays.size();
    audio->playSound("zap2.mp3");
    audio->playSound("WF-star.mp3");
    ASSERT_EQ(recording->plays.size(), before + 1);
    EXPECT_EQ(recording->plays.back().path,
              platform::Assets::packaged().filePath("assets/audio/WF-star.ogg"));
    const Lines lines = log.taken();
    // The line is searched for among all lines taken rather than compared with the whole list.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "### not loaded: zap2.ogg"), lines.end());
}

}  // namespace
