/*
 * Shared fixture for widget tests, built on one headless harness made once per process. A
 * recording sound backend is installed before any image, sound or font is registered from the
 * source tree's asset folders. SetUp resets the harness, the manual clock, tweens, audio counters
 * and recorded plays, and marks the log's current length. TearDown resets tweens and the harness
 * and drops any bitmaps the test provided. run steps frames on the manual clock, while played,
 * playsOf, loggedSince and logged report only what happened since SetUp.
 */
#include "WidgetTest.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/WrenfoldApp.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/Log.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/Headless.h"
#include "platform/RecordingSoundBackend.h"
#include "platform/SoundSystem.h"
#include "platform/Tween.h"

namespace widgets_test {

namespace {

// Set once inside harness; once the backend's ownership moves to SoundSystem, this pointer is how
// tests read the recorded plays.
platform::RecordingSoundBackend* recorder = nullptr;

// Each regular file is registered under "assets/<folder>/<name>", used as both its id and its
// path; subfolders are skipped.
void registerFolder(const std::string& folder, platform::AssetKind kind) {
    const std::filesystem::path root = std::filesystem::path(WF_SOURCE_DIR) / "assets" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string id = "assets/" + folder + "/" + entry.path().filename().string();
        platform::Assets::packaged().registerEntry(id, id, kind);
    }
}

}  // namespace

platform::Headless& harness() {
    // The static lambda runs only on the first call, and the Headless it creates is never deleted,
    // so it outlives every test.
    static platform::Headless* made = [] {
        // Before anything loads a sound, so that every sound is recorded.
        auto backend = std::make_unique<platform::RecordingSoundBackend>();
        recorder = backend.get();
        platform::SoundSystem::setBackend(std::move(backend));
        registerFolder("images", platform::AssetKind::IMAGE);
        registerFolder("audio", platform::AssetKind::SOUND);
        registerFolder("fonts", platform::AssetKind::FONT);
        auto* created = new platform::Headless();
        // The application object sets the fonts and mutes the log; unmute after it.
        WrenfoldApp::getInstance();
        velm::Log::initInstance(created->root());
        return created;
    }();
    return *made;
}

platform::RecordingSoundBackend& sounds() {
    // Calling harness first guarantees that recorder is set even when no test has touched the
    // harness yet.
    harness();
    return *recorder;
}

void WidgetTest::SetUp() {
    harness().reset();
    platform::Clock::setManual(true);
    platform::Tween::reset();
    velm::Audio& audio = velm::Audio::getInstance();
    audio.soundsPlaying = 0;
    audio.prioSoundsPlaying = 0;
    sounds().plays.clear();
    velm::Log::getInstance().skipLogging = false;
    // Later log queries start from this line count, so lines from earlier tests are not seen.
    logMark_ = velm::Log::getInstance().numLines();
}

void WidgetTest::TearDown() {
    platform::Tween::reset();
    harness().reset();
    // Names added by provideCells are erased so that the next test does not find these bitmaps
    // loaded.
    for (const std::string& name : provided_)
        velm::AssetManager::getInstance().loadedAssets.erase(name);
}

void WidgetTest::run(int ms) {
    // The clock moves in 10 ms frames, rounding up: run(25) gives three frames and 30 ms, while
    // zero or a negative value gives none.
    for (int t = 0; t < ms; t += 10) {
        platform::Clock::advance(10);
        platform::EventDispatcher::broadcastEnterFrame();
    }
}

std::vector<std::string> WidgetTest::played() const {
    std::vector<std::string> files;
    // Only file names are kept, so playsOf("x.wav") matches whatever folder the sound was loaded
    // from.
    for (const auto& play : sounds().plays)
        files.push_back(std::filesystem::path(play.path).filename().string());
    return files;
}

int WidgetTest::playsOf(const std::string& file) const {
    const std::vector<std::string> files = played();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

std::vector<std::string> WidgetTest::loggedSince() const {
    const std::vector<std::string>& all = velm::Log::getInstance().lines();
    // The mark is clamped to the log's size and to zero, so a log shorter than the mark yields an
    // empty list.
    const auto first = std::min(all.size(), static_cast<std::size_t>(std::max(logMark_, 0)));
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
}

bool WidgetTest::logged(const std::string& part) const {
    const std::vector<std::string> lines = loggedSince();
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

void WidgetTest::provideCells(const std::string& name, int w, int h, int columns,
                              const std::vector<uint32_t>& colours) {
    const int count = static_cast<int>(colours.size());
    // Rows are rounded up, so 5 colours in 2 columns make 3 rows. Cells are w by h with one-pixel
    // gaps and no outer gap: with w 4 and 2 columns the width is 9 and the cells start at x 0 and
    // 5.
    const int rows = (count + columns - 1) / columns;
    auto picture =
        std::make_shared<platform::BitmapData>(columns * (w + 1) - 1, rows * (h + 1) - 1, true, 0);
    for (int i = 0; i < count; ++i) {
        const double x = (i % columns) * (w + 1);
        const double y = (i / columns) * (h + 1);
        picture->fillRect({x, y, double(w), double(h)}, colours[static_cast<std::size_t>(i)]);
    }
    velm::AssetManager::getInstance().loadedAssets[name] = picture;
    provided_.push_back(name);
}

}  // namespace widgets_test
