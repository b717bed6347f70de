/*
 * Exercises the Settings singleton, a JSON object store saved as TestSettings.json in the folder
 * given to SharedObject, checking what reaches the disk and what the player and the log are told.
 * Before each test the fixture points that folder at a new temporary folder, turns logging on and
 * empties the posted notices. It opens the store through init("Test"). StoreSaves counts writes of
 * the file, OtherCopy holds the file's lock as a running copy would, and FileSizeLimit makes
 * writes fail. The tests cover immediate saves, batches, imports, a locked or damaged file, an
 * unusable folder and failed saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/SharedObject.h"
#include "support/FileSizeLimit.h"
#include "support/OtherCopy.h"
#include "support/PostedNotices.h"
#include "support/StoreSaves.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using velm::Settings;
using Json = nlohmann::json;

namespace {

// Reads the whole file as bytes, so tests can check that a refused write left it byte-for-byte
// unchanged.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own folder, so files left by earlier tests are never read on open.
        platform::SharedObject::setFolder(dir.string());
        velm::Log::getInstance().skipLogging = false;
        // Tests inspect the Log's text and lines, so lines must be recorded rather than skipped.
        velm::Log::getInstance().logReady = true;
        // Discards notices posted before this test, so the test's own calls to notices() see only
        // its own.
        notices();
    }
    void TearDown() override {
        // The Settings instance outlives the test; with storage off, writes are dropped until the
        // next init, as BeforeOpeningReadsGiveDefaultsAndWritesAreDropped shows.
        settings.canUseLocalStorage = false;
        platform::SharedObject::setFolder("");
    }
    // Opens or reopens the store; the name gives storageVarName "TestSettings" and the file
    // TestSettings.json.
    bool open() { return settings.init("Test"); }
    fs::path file() const { return dir / "TestSettings.json"; }
    Json onDisk() const { return Json::parse(readFile(file())); }
    // Each call returns the notices posted since the previous one, as the repeated emptiness
    // checks in the tests assume.
    static std::vector<std::string> notices() { return takePostedNotices(); }

    Settings& settings = Settings::getInstance();
    const TempFolder temp{"wf-settings"};
    // Declared after temp, so it is initialised from the folder temp has already made.
    const fs::path dir = temp.path();
};

TEST_F(SettingsStoreTest, EveryWriteIsOnDiskAtOnceAndSurvivesReopening) {
    ASSERT_TRUE(open());
    EXPECT_EQ(settings.storageVarName, "TestSettings");
    settings.set("levelStatus", Json::array({3, 2, 0, 1}));
    settings.set("lastVersionPlayed", "1.0");
    EXPECT_EQ(onDisk()["levelStatus"], Json::array({3, 2, 0, 1}));
    EXPECT_EQ(onDisk()["lastVersionPlayed"], "1.0");
    // Each set is saved as it happens, and no .tmp file is left beside the store.
    EXPECT_FALSE(fs::exists(dir / "TestSettings.json.tmp"));

    ASSERT_TRUE(open());
    EXPECT_EQ(settings.get("levelStatus", Json::array()), Json::array({3, 2, 0, 1}));
    EXPECT_EQ(settings.getString("lastVersionPlayed", ""), "1.0");
}

TEST_F(SettingsStoreTest, BeforeOpeningReadsGiveDefaultsAndWritesAreDropped) {
    settings.canUseLocalStorage = false;
    EXPECT_EQ(settings.get("debugMode", false), false);
    EXPECT_EQ(settings.getInt("sessionNumber", 7), 7);
    // Writes are dropped, so toggle reads the default false each time, and both calls return true.
    settings.set("debugMode", true);
    EXPECT_TRUE(settings.toggle("showStory"));
    EXPECT_TRUE(settings.toggle("showStory"));
    EXPECT_EQ(settings.exportJson(), "{}");
    std::string error;
    EXPECT_FALSE(settings.importJson("{\"music\": false}", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(settings.available());

    ASSERT_TRUE(open());
    // Nothing set before opening survives, including the refused import, and opening with no file
    // creates none.
    EXPECT_EQ(settings.get("debugMode", "absent"), "absent");
    EXPECT_EQ(settings.get("music", "absent"), "absent");
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsStoreTest, ToggleStoresTheNegationStartingFromFalse) {
    ASSERT_TRUE(open());
    // An absent key counts as false, so the first toggle stores true; each toggle saves at once.
    EXPECT_TRUE(settings.toggle("fastWalk"));
    EXPECT_EQ(onDisk()["fastWalk"], true);
    EXPECT_FALSE(settings.toggle("fastWalk"));
    EXPECT_EQ(onDisk()["fastWalk"], false);
}

TEST_F(SettingsStoreTest, StoredNullIsReturnedInsteadOfTheDefault) {
    ASSERT_TRUE(open());
    // An explicit null is a stored value: get returns it rather than the default, and the key
    // appears in the file.
    settings.set("karma", nullptr);
    EXPECT_TRUE(settings.get("karma", Json{{"kp", 0}}).is_null());
    EXPECT_TRUE(onDisk().contains("karma"));
}

TEST_F(SettingsStoreTest, TypedReadersConvertOrFallBack) {
    ASSERT_TRUE(open());
    settings.set("int", 3);
    settings.set("float", 2.75);
    settings.set("huge", 1e12);
    settings.set("text", "yes");
    settings.set("flag", true);
    settings.set("unsigned", Json(uint64_t(18446744073709551615ull)));

    EXPECT_EQ(settings.getInt("int", -1), 3);
    // Doubles are truncated, so 2.75 gives 2; a number outside int, such as 1e12 or the largest
    // uint64, gives the default, as a string does.
    EXPECT_EQ(settings.getInt("float", -1), 2);
    EXPECT_EQ(settings.getInt("huge", -1), -1);
    EXPECT_EQ(settings.getInt("unsigned", -1), -1);
    EXPECT_EQ(settings.getInt("text", -1), -1);
    EXPECT_EQ(settings.getDouble("int", -1), 3.0);
    // There is no conversion between bools and numbers in either direction, and getString gives
    // the default for a number.
    EXPECT_EQ(settings.getDouble("flag", -1), -1);
    EXPECT_EQ(settings.getBool("flag", false), true);
    EXPECT_EQ(settings.getBool("int", false), false);
    EXPECT_EQ(settings.getString("text", ""), "yes");
    EXPECT_EQ(settings.getString("int", "none"), "none");
}

TEST_F(SettingsStoreTest, ExportImportRoundTripReplacesTheWholeStore) {
    ASSERT_TRUE(open());
    settings.set("karma", {{"kp", 12}, {"trophies", {{"SOLVED_PUZZLE", 2}}}});
    settings.set("levelStatus", {1, 3});
    settings.set("music", false);
    const std::string exported = settings.exportJson();

    // The store is cleared and a key absent from the export is added, to show that the import
    // replaces the store rather than merging into it.
    settings.clearAll();
    settings.set("stale", 1);
    std::string error;
    ASSERT_TRUE(settings.importJson(exported, &error)) << error;
    EXPECT_EQ(Json::parse(settings.exportJson()), Json::parse(exported));
    EXPECT_EQ(onDisk(), Json::parse(exported));
    EXPECT_EQ(settings.get("stale", "gone"), "gone");
}

TEST_F(SettingsStoreTest, ImportOfAnythingButAJsonObjectIsRefusedAndChangesNothing) {
    ASSERT_TRUE(open());
    settings.set("level", 4);
    const std::string before = readFile(file());
    // 100000 nested arrays inside an object; this must be refused like the malformed texts, with
    // the store left unchanged.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& text :
         {std::string("{\"level\": "), std::string("not json"), std::string(""),
          std::string("[1, 2]"), std::string("42"), std::string("\"text\""), std::string("null"),
          std::string("true"), deep}) {
        // Only the first 20 characters are shown, so the deep case does not flood the failure
        // message.
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        EXPECT_FALSE(settings.importJson(text, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(settings.getInt("level", 0), 4);
        EXPECT_EQ(readFile(file()), before);
    }
}

TEST_F(SettingsStoreTest, AnImportIsWrittenOnceHoweverManyKeysItHolds) {
    ASSERT_TRUE(open());
    settings.set("level", 4);
    Json progress = Json::object();
    for (int key = 0; key < 2000; ++key)
        progress["key" + std::to_string(key)] = key;
    // Created after the first set, so the count covers only the import's writes.
    StoreSaves saves(file());
    ASSERT_TRUE(saves.watching());
    ASSERT_TRUE(settings.importJson(progress.dump()));
    // The expectations treat count() as the saves since its previous call, so each later check
    // starts from zero.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_TRUE(onDisk() == progress);
}

TEST_F(SettingsStoreTest, AnImportsMarksGoInItsOneWriteAndARemovedKeyIsWrittenAsASetIs) {
    ASSERT_TRUE(open());
    StoreSaves saves(file());
    ASSERT_TRUE(saves.watching());
    // The third argument holds marks applied to the imported object before its one save: imported
    // becomes true, and a null removes stale.
    ASSERT_TRUE(settings.importJson(R"({"level": 9, "imported": false, "stale": "x"})", nullptr,
                                    {{"imported", true}, {"stale", nullptr}}));
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(onDisk(), (Json{{"level", 9}, {"imported", true}}));

    // Removing a present key saves once, as set does.
    settings.remove("imported");
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(onDisk(), (Json{{"level", 9}}));
    // Nothing to take out, nothing written.
    settings.remove("imported");
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(SettingsStoreTest, WritesInABatchReachTheDiskOnceWhenTheOutermostBatchEnds) {
    ASSERT_TRUE(open());
    settings.set("level", 1);
    StoreSaves saves(file());
    ASSERT_TRUE(saves.watching());
    {
        // Only the end of the outermost batch saves; reads inside see new values at once while the
        // file still holds level 1.
        Settings::Batch outer;
        settings.set("level", 2);
        {
            Settings::Batch inner;
            settings.set("music", false);
            settings.toggle("fastWalk");
        }
        settings.set("sfx", false);
        EXPECT_EQ(settings.getInt("level", 0), 2);
        EXPECT_EQ(onDisk(), (Json{{"level", 1}}));
        EXPECT_EQ(saves.count(), 0);
    }
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(onDisk(), (Json{{"level", 2}, {"music", false}, {"fastWalk", true}, {"sfx", false}}));

    // A batch that stores nothing writes nothing; an import within one is written at once.
    { Settings::Batch idle; }
    EXPECT_EQ(saves.count(), 0);
    {
        Settings::Batch startUp;
        // The import is saved at once despite the open batch, so the file shows level 9 before the
        // batch ends.
        ASSERT_TRUE(settings.importJson("{\"level\": 9}"));
        EXPECT_EQ(onDisk(), (Json{{"level", 9}}));
        // Held until startUp ends, which gives the second save counted below.
        settings.set("music", true);
    }
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(onDisk(), (Json{{"level", 9}, {"music", true}}));
}

TEST_F(SettingsStoreTest, ASecondCopyOfTheGameReadsTheSettingsButNeverSavesThem) {
    std::ofstream(file()) << R"({"musicVolume": 1, "levelStatus": [3, 2]})";
    // Holds the file's lock, as a copy already running would.
    OtherCopy first(file());
    ASSERT_TRUE(first.holdsTheLock());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // init still succeeds and the file is read, but the store will not save; the notice goes to
    // standard output and to the log.
    EXPECT_TRUE(open());
    const std::string told = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    const char* notice =
        "Another copy of the game is running. Progress made in this copy will not be saved.";
    EXPECT_NE(told.find(notice), std::string::npos) << told;
    EXPECT_NE(velm::Log::getInstance().text().find(notice), std::string::npos);
    EXPECT_TRUE(settings.available());
    EXPECT_FALSE(settings.savesToDisk());
    // The posted notice gives the consequence first, then the cause.
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress made in this copy will not be "
                                                  "saved.\nAnother copy of the game is running."});
    EXPECT_EQ(settings.getInt("musicVolume", 2), 1);

    // Changes hold for this run only, and nothing (not even an import) reaches the disk.
    const std::string before = readFile(file());
    settings.set("musicVolume", 3);
    {
        Settings::Batch batch;
        settings.set("sfxVolume", 0);
    }
    EXPECT_EQ(settings.getInt("musicVolume", 2), 3);
    std::string error;
    // In this copy an import is refused outright, while set and batches change only memory.
    EXPECT_FALSE(settings.importJson("{}", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(settings.getInt("sfxVolume", 3), 0);
    EXPECT_EQ(readFile(file()), before);
    // No save is attempted, so no save failure is logged.
    EXPECT_EQ(velm::Log::getInstance().text().find("could not save"), std::string::npos);
}

TEST_F(SettingsStoreTest, ACopyWhoseSettingsLinkToAFileAnotherCopySavesSaysSo) {
    // Another home's settings, which the first copy has open.
    const fs::path shared = dir / "other-home" / "TestSettings.json";
    fs::create_directories(shared.parent_path());
    std::ofstream(shared) << R"({"musicVolume": 1})";
    // The settings path is a link to the file the other copy holds: the lock on the target is
    // still seen, and the target is never written.
    fs::create_symlink(shared, file());
    OtherCopy first(shared);
    ASSERT_TRUE(first.holdsTheLock());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(open());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(settings.savesToDisk());
    EXPECT_EQ(notices(), std::vector<std::string>{"Progress made in this copy will not be "
                                                  "saved.\nAnother copy of the game is running."});
    settings.set("musicVolume", 3);
    EXPECT_EQ(readFile(shared), R"({"musicVolume": 1})");
}

TEST_F(SettingsStoreTest, ImportOfAnEmptyObjectEmptiesTheFileToo) {
    ASSERT_TRUE(open());
    settings.set("level", 4);
    // {} is a valid object, so the import succeeds and the file becomes an empty object.
    ASSERT_TRUE(settings.importJson("{}"));
    EXPECT_EQ(settings.exportJson(), "{}");
    EXPECT_EQ(onDisk(), Json::object());
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndAFreshStoreIsSaved) {
    std::ofstream(file()) << "{\"levelStatus\": [3, 3, 2";
    testing::internal::CaptureStderr();
    // init succeeds with a fresh store; the damaged file is renamed to the .damaged-1 name with
    // its bytes unchanged, and its path is logged and posted.
    ASSERT_TRUE(open());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("TestSettings.json.damaged-1"), std::string::npos) << log;
    EXPECT_EQ(readFile(dir / "TestSettings.json.damaged-1"), "{\"levelStatus\": [3, 3, 2");
    EXPECT_EQ(settings.get("levelStatus", "default"), "default");
    EXPECT_FALSE(settings.readFromDisk());
    EXPECT_EQ(notices(), std::vector<std::string>{
                             "Your progress file could not be read, so the game started afresh. "
                             "A copy of the file is kept at:\n" +
                             (dir / "TestSettings.json.damaged-1").string()});

    // The first set saves the fresh store under the usual name, and reopening reads it with no
    // notice.
    settings.set("sessionNumber", 1);
    EXPECT_EQ(onDisk(), (Json{{"sessionNumber", 1}}));
    ASSERT_TRUE(open());
    EXPECT_TRUE(settings.readFromDisk());
    EXPECT_TRUE(notices().empty());
}

TEST_F(SettingsStoreTest, WholeNumbersOutsideTheirRangeAreDamagedAndSaySo) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(notices().empty());
    // getIntIn with default 7 and range -1..3 returns whole values inside the range, 2.0 included;
    // anything else, a stored null too, gives 7 and logs the stored value as damaged.
    const struct {
        Json stored;
        int read;
    } cases[] = {
        {0, 0},
        {3, 3},
        {-1, -1},
        {2.0, 2},
        {4, 7},
        {-2, 7},
        {2.5, 7},
        {1e300, 7},
        {Json(uint64_t(1) << 63), 7},
        {Json(~uint64_t(0)), 7},
        {Json(int64_t(-9223372036854775807LL - 1)), 7},
        {Json(int64_t(1) << 40), 7},
        {"2", 7},
        {nullptr, 7},
    };
    const velm::Log& log = velm::Log::getInstance();
    // Whether a line written from the mark on holds the text.
    const auto loggedSince = [&log](int mark, const std::string& text) {
        return std::any_of(
            log.lines().begin() + mark, log.lines().end(),
            [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    for (const auto& c : cases) {
        settings.set("count", c.stored);
        // Lines before the mark belong to earlier cases, so only this read's lines are searched.
        const int mark = log.numLines();
        EXPECT_EQ(settings.getIntIn("count", 7, -1, 3), c.read) << c.stored.dump();
        EXPECT_EQ(loggedSince(mark, "Stored 'count' " + c.stored.dump() + " is damaged"),
                  c.read == 7)
            << c.stored.dump();
    }
    // A key never stored is not damaged: the default, without a word.
    const int mark = log.numLines();
    EXPECT_EQ(settings.getIntIn("absent", 7, -1, 3), 7);
    EXPECT_FALSE(loggedSince(mark, "damaged"));
}

TEST_F(SettingsStoreTest, UnwritableFolderGivesDefaultsAndSaysSo) {
    std::ofstream(dir / "plain-file") << "x";
    // The folder path runs through a plain file, so the folder cannot be created and init fails.
    platform::SharedObject::setFolder((dir / "plain-file" / "data").string());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(open());
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();

    EXPECT_FALSE(settings.available());
    EXPECT_NE(out.find("Local storage not supported. Progress will not be saved."),
              std::string::npos);
    // The player is told why in words of the store's own.
    const std::vector<std::string> told = notices();
    ASSERT_EQ(told.size(), 1u);
    // Only the start of the notice is fixed; the rest names the folder and the error.
    EXPECT_EQ(told[0].rfind("Progress made in this copy will not be saved.\nThe settings file "
                            "cannot be used: the folder of ",
                            0),
              0u)
        << told[0];
    EXPECT_NE(told[0].find("cannot be written"), std::string::npos);
    const std::string log = velm::Log::getInstance().text();
    EXPECT_NE(log.find("Nope, something's wrong"), std::string::npos);
    EXPECT_NE(log.find("Local storage not supported. Progress will not be saved."),
              std::string::npos);
    settings.set("music", false);
    // The store stays unavailable, so the set is dropped and get returns its default.
    EXPECT_EQ(settings.get("music", true), true);
}

TEST_F(SettingsStoreTest, FailedSavesAreToldOnceAndLaterSavesStillHappen) {
    // One notice ending with the system's error text covers every failed save in the run.
    const std::string notSaved =
        "Your progress is not being saved: the settings file could not be written. The game "
        "tries again at every change.\n" +
        file().string() + "\n";
    // A folder where the store belongs cannot be replaced by the finished file; a file size
    // limit refuses the writing itself, as a full disk does.
    const struct {
        const char* what;
        bool noRoom;
        const char* reason;
    } cases[] = {
        {"a folder in its place", false, "Is a directory"},
        {"no room", true, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens an empty store, so the expected final file is the same in both.
        fs::remove(file());
        ASSERT_TRUE(open());
        settings.set("level", 1);
        const std::string good = readFile(file());
        if (!c.noRoom) fs::rename(file(), dir / "good.json");
        // The good file is moved aside and an empty directory takes its name, so the finished file
        // cannot replace it.
        if (!c.noRoom) fs::create_directory(file());
        {
            // Not even a store the size of the last good one fits.
            FileSizeLimit full(c.noRoom ? good.size() - 1 : SIZE_MAX);
            ASSERT_TRUE(full.active());
            settings.set("level", 9);
            // A failed save makes importJson return false, yet level 10 stays in memory, as the
            // final file shows.
            EXPECT_FALSE(settings.importJson("{\"level\": 10}"));
            // Declared after the limit, so the batch ends and tries its save while the limit is
            // still in force.
            Settings::Batch batch;
            settings.set("sfx", true);
        }
        const std::string log = velm::Log::getInstance().text();
        EXPECT_NE(log.find("Settings: could not save 'level'"), std::string::npos);
        EXPECT_NE(log.find("Settings: could not save the imported settings"), std::string::npos);
        EXPECT_NE(log.find("Settings: could not save the settings"), std::string::npos);
        // The three failed saves each log a line but post only one notice.
        EXPECT_EQ(notices(), std::vector<std::string>{notSaved + c.reason});
        if (!c.noRoom) {
            fs::remove(file());
            fs::rename(dir / "good.json", file());
        }
        EXPECT_EQ(readFile(file()), good);

        // The first save after the cause is gone writes everything held in memory, including the
        // import's level 10, and posts nothing.
        settings.set("music", true);
        EXPECT_EQ(onDisk(), (Json{{"level", 10}, {"sfx", true}, {"music", true}}));
        EXPECT_TRUE(notices().empty());
    }
}

TEST_F(SettingsStoreTest, ACopyThatCannotLockTheSettingsReadsThemAndSaysWhy) {
    std::ofstream(file()) << R"({"musicVolume": 1})";
    // A directory at the lock path makes taking the lock fail with "Is a directory".
    fs::create_directory(dir / "TestSettings.json.lock");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(open());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(settings.savesToDisk());
    EXPECT_EQ(settings.getInt("musicVolume", 2), 1);
    EXPECT_EQ(notices(),
              std::vector<std::string>{
                  "Progress made in this copy will not be saved.\nThe settings file could not be "
                  "locked against a second copy:\n" +
                  file().string() + ".lock: Is a directory"});
    settings.set("musicVolume", 3);
    std::string why;
    // keepCopy is refused when the store does not save to disk, and the file keeps its first
    // contents.
    EXPECT_FALSE(settings.keepCopy("before-import", why));
    EXPECT_EQ(readFile(file()), R"({"musicVolume": 1})");
}

TEST_F(SettingsStoreTest, TraceLogsEveryStoredValue) {
    ASSERT_TRUE(open());
    // While on, trace logs each stored value; it is turned off again before the shared instance is
    // used further.
    settings.trace = true;
    settings.set("lastVersionPlayed", "1.0");
    settings.trace = false;
    EXPECT_NE(velm::Log::getInstance().text().find("Storing '1.0' in localStorage"),
              std::string::npos);
    // toString prints the store as compact JSON after a fixed prefix.
    EXPECT_EQ(settings.toString(), "SETTINGS: {\"lastVersionPlayed\":\"1.0\"}");
}

}  // namespace
