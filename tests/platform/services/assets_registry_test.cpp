/*
 * Tests platform::Assets, which maps registered ids to files under a base folder by kind and loads
 * them on demand. The fixture writes a small set into a temporary folder, including a file that is
 * no picture and ids whose files are absent. It then installs a recording sound back end and
 * registers nine entries. The tests cover which ids and paths are accepted and that lookups
 * resolve only through the exact registered id. They also check that pictures and sounds load once
 * and are shared, and that prefetched pictures match their files and are dropped when the folder
 * or an entry changes.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/RecordingSoundBackend.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::Asset;
using platform::AssetKind;
using platform::Assets;

// Fills the picture with one opaque colour, which the tests read back as 0xff3366cc. A failed
// ASSERT here returns only from this helper, so the test is marked failed but its caller carries
// on.
void writePng(const fs::path& file, int width, int height) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff3366ccu);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A packaged set in a folder of its own, with a recording sound back end.
class AssetsRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        writePng(base / "assets/images/tiles.png", 4, 3);
        // PNG bytes under a .jpg name, which PicturesLoadOnceAndAreShared still expects to load.
        writePng(base / "assets/images/story/card.jpg", 2, 2);
        writeText(base / "assets/images/broken.png", "not a picture");
        // Placeholder bytes: a font is handed out only as a path, and sounds go to the recording
        // back end installed below.
        writeText(base / "assets/fonts/face.ttf", "font bytes");
        writeText(base / "assets/audio/step.ogg", "sound bytes");
        writeText(base / "assets/audio/theme.mp3", "music bytes");
        auto backend = std::make_unique<platform::RecordingSoundBackend>();
        // The raw pointer is kept before ownership moves to SoundSystem, so the tests can read
        // what the back end recorded and mark files as missing.
        recording = backend.get();
        platform::SoundSystem::setBackend(std::move(backend));

        assets = std::make_unique<Assets>(base.string() + "/");
        const struct {
            const char* id;
            AssetKind kind;
        } entries[] = {
            {"assets/images/tiles.png", AssetKind::IMAGE},
            {"assets/images/story/card.jpg", AssetKind::IMAGE},
            {"assets/images/broken.png", AssetKind::IMAGE},
            {"assets/images/gone.png", AssetKind::IMAGE},
            {"assets/fonts/face.ttf", AssetKind::FONT},
            {"assets/fonts/gone.ttf", AssetKind::FONT},
            {"assets/audio/step.ogg", AssetKind::SOUND},
            {"assets/audio/theme.mp3", AssetKind::MUSIC},
            {"assets/audio/gone.ogg", AssetKind::SOUND},
        };
        // The gone.* ids are registered although no file exists for them, so registering must not
        // require the file.
        for (const auto& e : entries)
            ASSERT_TRUE(assets->registerEntry(e.id, e.id, e.kind));
        // Marks that id's file as missing for the recording back end, so loading it fails in
        // MissingOrWrongFilesGiveNothing.
        recording->missing.insert(assets->filePath("assets/audio/gone.ogg"));
    }
    // Declared before base, which is initialised from it: members are initialised in declaration
    // order.
    const TempFolder folder{"wf-assets"};
    const fs::path base = folder.path();
    std::unique_ptr<Assets> assets;
    platform::RecordingSoundBackend* recording = nullptr;
};

TEST_F(AssetsRegistry, RefusesEntriesThatLeaveTheAssetSet) {
    struct Case {
        const char* id;
        const char* path;
        bool accepted;
    };
    // "..a.png" is accepted because only a whole ".." component climbs out. Empty, absolute,
    // climbing and backslash names are refused, whether they appear in the id or in the path. A
    // fresh Assets for each case lets size() show whether the one entry went in.
    const Case cases[] = {
        {"assets/images/a.png", "assets/images/a.png", true},
        {"assets/images/..a.png", "assets/images/..a.png", true},
        {"", "assets/images/a.png", false},
        {"assets/images/a.png", "", false},
        {"/etc/passwd", "/etc/passwd", false},
        {"assets/images/a.png", "/etc/passwd", false},
        {"assets/../../etc/passwd", "assets/../../etc/passwd", false},
        {"assets/images/a.png", "../outside.png", false},
        {"..", "..", false},
        {"\\server\\share.png", "\\server\\share.png", false},
    };
    for (const auto& c : cases) {
        Assets fresh(base.string() + "/");
        EXPECT_EQ(fresh.registerEntry(c.id, c.path, AssetKind::IMAGE), c.accepted)
            << c.id << " -> " << c.path;
        EXPECT_EQ(fresh.size(), c.accepted ? 1u : 0u) << c.id << " -> " << c.path;
    }
}

TEST_F(AssetsRegistry, OnlyRegisteredIdsResolve) {
    // Each name either points at tiles.png or is empty, yet none is the registered id, so all
    // three lookups give nothing.
    const char* names[] = {
        "tiles.png",
        "images/tiles.png",
        "assets/images/../images/tiles.png",
        "./assets/images/tiles.png",
        "ASSETS/IMAGES/TILES.PNG",
        "",
    };
    for (const char* name : names) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(assets->get(name))) << name;
        EXPECT_EQ(assets->filePath(name), "") << name;
        EXPECT_EQ(assets->getBitmapData(name), nullptr) << name;
    }
    // The same file through its registered id.
    EXPECT_TRUE(
        std::holds_alternative<platform::BitmapDataPtr>(assets->get("assets/images/tiles.png")));
    // An absolute name never resolves, even for a file inside the set.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        assets->get((base / "assets/images/tiles.png").string())));
}

TEST_F(AssetsRegistry, RegisteringAgainReplacesTheEntry) {
    // After SetUp the set holds four images (tiles, card, broken, gone), two fonts, two sounds
    // (step.ogg and gone.ogg) and one music entry. Registering step.ogg again must keep those
    // counts.
    const auto before = assets->size();
    EXPECT_TRUE(
        assets->registerEntry("assets/audio/step.ogg", "assets/audio/step.ogg", AssetKind::SOUND));
    EXPECT_EQ(assets->size(), before);
    EXPECT_EQ(assets->kindOf("assets/audio/step.ogg"), AssetKind::SOUND);
    EXPECT_EQ(assets->countOf(AssetKind::IMAGE), 4u);
    EXPECT_EQ(assets->countOf(AssetKind::FONT), 2u);
    EXPECT_EQ(assets->countOf(AssetKind::SOUND), 2u);
    EXPECT_EQ(assets->countOf(AssetKind::MUSIC), 1u);
    // gone.ogg sorts first of the nine ids but was not registered first, so ids() is expected in
    // sorted order.
    EXPECT_EQ(assets->ids().front(), "assets/audio/gone.ogg");
}

TEST_F(AssetsRegistry, PicturesLoadOnceAndAreShared) {
    const auto tiles = assets->getBitmapData("assets/images/tiles.png");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->width(), 4);
    EXPECT_EQ(tiles->height(), 3);
    EXPECT_EQ(tiles->getPixel32(0, 0), 0xff3366ccu);
    // The same pointer, not just an equal picture: the decoded picture is cached and shared.
    EXPECT_EQ(assets->getBitmapData("assets/images/tiles.png"), tiles);
    EXPECT_TRUE(assets->getBitmapData("assets/images/story/card.jpg"));

    // A fresh folder drops what was loaded from the old one.
    assets->setBaseFolder(base.string());
    const auto reloaded = assets->getBitmapData("assets/images/tiles.png");
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, tiles);
}

// Pictures decoded ahead, on the thread or by the caller when asked for before the thread came to
// them, are the files' pictures, each handed over once and then shared like any other.
TEST_F(AssetsRegistry, PrefetchedPicturesAreTheFilesPicturesDecodedOnce) {
    writePng(base / "assets/images/wide.png", 7, 2);
    ASSERT_TRUE(assets->registerEntry("assets/images/wide.png", "assets/images/wide.png",
                                      AssetKind::IMAGE));
    // Each round first repoints the set, which drops pictures cached in the round before.
    // Unstarted, the queued pictures are decoded by the caller on request; started, the thread may
    // already have decoded them. The broken, missing, font and unregistered ids are prefetched as
    // well and must not change any answer.
    for (const bool started : {false, true}) {
        assets->setBaseFolder(base.string());
        for (const char* id :
             {"assets/images/tiles.png", "assets/images/wide.png", "assets/images/broken.png",
              "assets/images/gone.png", "assets/fonts/face.ttf", "assets/images/unregistered.png"})
            assets->prefetch(id);
        if (started) assets->startPrefetching();
        const auto wide = assets->getBitmapData("assets/images/wide.png");
        ASSERT_TRUE(wide) << started;
        EXPECT_EQ(wide->width(), 7);
        EXPECT_EQ(wide->getPixel32(6, 1), 0xff3366ccu);
        EXPECT_EQ(assets->getBitmapData("assets/images/wide.png"), wide);
        const auto tiles = assets->getBitmapData("assets/images/tiles.png");
        ASSERT_TRUE(tiles) << started;
        EXPECT_EQ(tiles->height(), 3);
        EXPECT_EQ(assets->getBitmapData("assets/images/broken.png"), nullptr) << started;
        EXPECT_EQ(assets->getBitmapData("assets/images/gone.png"), nullptr) << started;
        EXPECT_EQ(assets->getFont("assets/fonts/face.ttf"),
                  assets->filePath("assets/fonts/face.ttf"));
    }
}

// A picture decoded ahead from a file that was then replaced is never shown: registering the id
// again, or pointing the set at a folder, drops it.
TEST_F(AssetsRegistry, PrefetchedPicturesOfReplacedFilesAreDropped) {
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"registered again",
         [&] {
             assets->registerEntry("assets/images/tiles.png", "assets/images/tiles.png",
                                   AssetKind::IMAGE);
         }},
        {"new folder", [&] { assets->setBaseFolder(base.string()); }},
    };
    // Each case rewrites tiles.png one pixel wider, 5 and then 6, so the width read back shows
    // which file was decoded.
    int width = 4;
    for (const auto& c : cases) {
        assets->prefetch("assets/images/tiles.png");
        assets->startPrefetching();
        // The thread has had its chance at the old file once another picture is ready.
        assets->prefetch("assets/images/story/card.jpg");
        ASSERT_TRUE(assets->getBitmapData("assets/images/story/card.jpg"));
        writePng(base / "assets/images/tiles.png", ++width, 3);
        // By now the thread may hold a picture decoded from the old file; after the replacement,
        // getBitmapData must give the new one.
        c.replace();
        const auto tiles = assets->getBitmapData("assets/images/tiles.png");
        ASSERT_TRUE(tiles) << c.name;
        EXPECT_EQ(tiles->width(), width) << c.name;
    }
}

TEST_F(AssetsRegistry, MissingOrWrongFilesGiveNothing) {
    EXPECT_EQ(assets->getBitmapData("assets/images/gone.png"), nullptr);
    EXPECT_EQ(assets->getBitmapData("assets/images/broken.png"), nullptr);
    EXPECT_EQ(assets->getFont("assets/fonts/gone.ttf"), "");
    EXPECT_EQ(assets->getSound("assets/audio/gone.ogg"), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(assets->get("assets/images/gone.png")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(assets->get("assets/fonts/gone.ttf")));
}

// A lookup through the getter of another kind gives nothing. A font resolves to the absolute path
// of its file, not to loaded data.
TEST_F(AssetsRegistry, EachKindAnswersOnlyForItself) {
    EXPECT_EQ(assets->getBitmapData("assets/audio/step.ogg"), nullptr);
    EXPECT_EQ(assets->getSound("assets/images/tiles.png"), nullptr);
    EXPECT_EQ(assets->getFont("assets/images/tiles.png"), "");

    const Asset font = assets->get("assets/fonts/face.ttf");
    ASSERT_TRUE(std::holds_alternative<std::string>(font));
    const fs::path fontFile = std::get<std::string>(font);
    EXPECT_TRUE(fontFile.is_absolute());
    EXPECT_TRUE(fs::equivalent(fontFile, base / "assets/fonts/face.ttf"));
}

TEST_F(AssetsRegistry, SoundsAndMusicLoadFromTheirFilesOnce) {
    // get and getSound each ask for both ids, yet the back end must record one load per file, in
    // this order.
    for (const char* id : {"assets/audio/step.ogg", "assets/audio/theme.mp3"}) {
        const Asset sound = assets->get(id);
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<platform::Sound>>(sound)) << id;
        EXPECT_EQ(assets->getSound(id), std::get<std::shared_ptr<platform::Sound>>(sound)) << id;
    }
    EXPECT_EQ(recording->loads,
              (std::vector<std::string>{assets->filePath("assets/audio/step.ogg"),
                                        assets->filePath("assets/audio/theme.mp3")}));
}

TEST(AssetsPackaged, FindsTheFolderHoldingTheAssets) {
    // packaged() finds the folder on its own; the folder must end in '/' and hold an assets
    // folder.
    const std::string& folder = Assets::packaged().baseFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(fs::path(folder) / "assets"));
}

}  // namespace
