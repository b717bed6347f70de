/*
 * Tests how the game, at start-up, brings in a progress file that an older edition left under
 * APPDATA. Each test points APPDATA at a folder inside the fixture's own temporary folder, writes
 * the store and the progress file, starts the application on the stage and then checks the store
 * on disk, the application's level statuses, the trace on stdout, the log and the notices posted
 * to the player. restart builds a new application over the same folder, so a later start sees what
 * an earlier one left; this is how notices owed across starts and the stamps of files already told
 * of are exercised.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "AppTestSupport.h"
#include "app/OlderProgressFile.h"
#include "app/RemoteLog.h"
#include "platform/DamagedFile.h"
#include "platform/Md5.h"
#include "platform/ShownText.h"
#include "support/FileSizeLimit.h"
#include "support/OtherCopy.h"
#include "support/StoreSaves.h"

namespace {

namespace fs = std::filesystem;

// The game started with APPDATA pointing at a folder of the test's own.
class OlderProgressFileTest : public WrenfoldAppFixture {
  protected:
    // The fixture's set-up comes first because the APPDATA folder lies inside the folder it
    // creates; the variable's earlier value is kept so TearDown can put it back.
    void SetUp() override {
        WrenfoldAppFixture::SetUp();
        if (const char* old = std::getenv("APPDATA")) savedAppData_ = old;
        useAppData("AppData");
    }
    void TearDown() override {
        // An APPDATA that was absent before the test is unset again rather than left pointing at a
        // folder that the base TearDown is about to delete.
        if (savedAppData_) {
            ::setenv("APPDATA", savedAppData_->c_str(), 1);
        } else {
            ::unsetenv("APPDATA");
        }
        WrenfoldAppFixture::TearDown();
    }
    // APPDATA names a folder of that name in the test's own.
    void useAppData(const std::string& name) {
        appData = folder / name;
        // Each SetUp makes a new folder, so every case begins with an empty APPDATA folder and no
        // progress file.
        fs::create_directories(appData);
        ::setenv("APPDATA", appData.c_str(), 1);
        progressFile = appData / OlderProgressFile::FILE_NAME;
    }
    void writeProgress(const std::string& text) const { std::ofstream(progressFile) << text; }
    fs::path store() const { return folder / "WrenfoldSundercoveSettings.json"; }
    nlohmann::json storedOnDisk() const {
        std::ifstream in(store());
        // Parsing without exceptions turns a missing or unreadable store into a discarded value,
        // so a check against it fails instead of aborting the test.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // The application as a new run of the game makes it, before its start.
    void restart() {
        // The stage, folder, store and progress file stay as the last start left them; only the
        // application object is new, as in a second run of the game.
        stage->root()->removeChild(app.get());
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
    }
    void startQuietly() {
        // The import traces its progress line to stdout, so the capture lets the tests look for
        // "IMPORT PROGRESS" in traced.
        testing::internal::CaptureStdout();
        start();
        traced = testing::internal::GetCapturedStdout();
    }
    // Notices of an older file are told until the player has read them. Tests leave them unread
    // at a first start, as when the game ends while they are up; the second start tells them
    // again, and what is taken then holds those still queued from the first start and the same
    // anew; read there, a third start tells none.
    static void expectToldUntilRead(int start, const std::vector<std::string>& told) {
        // At the first start the notices stay unread, so nothing is taken.
        if (start == 1) return;
        std::vector<std::string> expected;
        // Example: told {A} gives {A, A} at the second start, the copy still queued from the first
        // start plus the one posted anew; taking them reads both, so from the third start on the
        // expected list is empty.
        if (start == 2) {
            expected = told;
            expected.insert(expected.end(), told.begin(), told.end());
        }
        EXPECT_EQ(takePostedNotices(), expected) << "start " << start;
    }

    fs::path appData;
    fs::path progressFile;
    std::string traced;

  private:
    std::optional<std::string> savedAppData_;
};

// Each of its four keys leaves its own mark after an import: the level statuses, a music volume
// call, full screen and the showStory setting.
const nlohmann::json OLD_PROGRESS = {
    {"levelStatus", {3, 2, 1}}, {"musicVolume", 1}, {"fullscreen", true}, {"showStory", false}};

TEST_F(OlderProgressFileTest, OneLineIsImportedOnceAndTheFileRemoved) {
    // Its line is traced with control characters shown and no longer than a trace line may be.
    std::string unclosed = OLD_PROGRESS.dump();
    // Dropping the closing brace lets the cases append keys to the same object.
    unclosed.pop_back();
    // Valid JSON: CR is white space, and DEL and C1 controls (U+009B) may stand in a string.
    const std::string controls = unclosed +
                                 ",\"x\":\"\xC2\x9B"
                                 "2J\xC2\x9BH\",\r\"y\":\"\x7f\"}";
    // Each control character in the line (the two-byte U+009B, CR and DEL) is traced as a single
    // "?".
    const std::string shownControls = unclosed + ",\"x\":\"?2J?H\",?\"y\":\"?\"}";
    // 150000 note characters push the line past the longest trace line, so only its first
    // MAX_TRACE_CHARS characters are traced.
    const std::string large = unclosed + ",\"notes\":\"" + std::string(150000, 'n') + "\"}";
    const struct {
        std::string line;
        std::string traced;
    } cases[] = {
        {OLD_PROGRESS.dump(), OLD_PROGRESS.dump()},
        {controls, shownControls},
        {large, large.substr(0, platform::ShownText::MAX_TRACE_CHARS)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.traced.substr(0, 80));
        TearDown();
        SetUp();
        // Only the first line is imported: the second line's levelStatus of [1] must not replace
        // the 3, 2, 1 checked below.
        writeProgress(c.line + "\n{\"levelStatus\": [1]}\n");
        startQuietly();
        EXPECT_EQ(app->levelStatus, (std::vector<int>{3, 2, 1}));
        EXPECT_FALSE(velm::Settings::getInstance().getBool("showStory", true));
        EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN);
        EXPECT_EQ(screens->callsStartingWith("music").back(), "music 1");
        EXPECT_EQ(screens->callsStartingWith("init karma").size(), 2u);
        // After the import the file is gone and the store holds PROGRESS_IMPORTED_KEY, so a later
        // start has nothing to bring in again.
        EXPECT_FALSE(fs::exists(progressFile));
        EXPECT_NE(traced.find("IMPORT PROGRESS: " + c.traced + "\n"), std::string::npos);
        // No raw CR, DEL or U+009B byte pair reaches stdout; only the "?" traced for each does.
        EXPECT_EQ(traced.find_first_of("\r\x7f"), std::string::npos);
        EXPECT_EQ(traced.find("\xC2\x9B"), std::string::npos);
        EXPECT_TRUE(logHas("Looking for progress data " + progressFile.string()));
        EXPECT_TRUE(logHas("Progress data found, reading"));
        EXPECT_TRUE(logHas("Deleting progress data file"));
        EXPECT_TRUE(
            velm::Settings::getInstance().getBool(WrenfoldApp::PROGRESS_IMPORTED_KEY, false));
        EXPECT_EQ(app->mode(), "logo");
    }
}

TEST_F(OlderProgressFileTest, TheProgressAnImportReplacesIsKeptAndThePlayerTold) {
    // A store with progress, karma and a user id, so the copy kept before the import can be
    // checked key by key.
    const nlohmann::json newer = {{"debugMode", true},
                                  {"levelStatus", std::vector<int>(10, 3)},
                                  {"karma", {{"kp", 60}, {"trophies", {{"SOLVED_PUZZLE", 10}}}}},
                                  {"userId", 4711}};
    // A first run has no store: nothing is replaced, nothing kept.
    fs::remove(store());
    writeProgress(R"({"levelStatus": [1]})");
    startQuietly();
    EXPECT_EQ(app->levelStatus, std::vector<int>{1});
    // With no store there is nothing to replace, so no copy is made and nothing is owed to the
    // player.
    EXPECT_FALSE(fs::exists(store().string() + ".before-import-1"));
    EXPECT_TRUE(takePostedNotices().empty());
    EXPECT_FALSE(storedOnDisk().contains(OlderProgressFile::UNTOLD_KEY));

    TearDown();
    SetUp();
    writeStore(newer);
    writeProgress(R"({"levelStatus": [1]})");
    startQuietly();
    EXPECT_EQ(app->levelStatus, std::vector<int>{1});
    EXPECT_FALSE(fs::exists(progressFile));
    // The copy takes the first free suffix, -1 here, beside the store.
    const fs::path copy = store().string() + ".before-import-1";
    std::ifstream kept(copy);
    const nlohmann::json before = nlohmann::json::parse(kept, nullptr, false);
    for (const char* key : {"levelStatus", "karma", "userId"})
        EXPECT_EQ(before[key], newer[key]) << key;
    // Until the player has read the notice, the store says they are still to be told.
    EXPECT_EQ(storedOnDisk()[OlderProgressFile::UNTOLD_KEY], copy.string());
    EXPECT_EQ(takePostedNotices(),
              std::vector<std::string>{"Progress from an older edition of the game was imported. "
                                       "The progress it replaced is kept at:\n" +
                                       copy.string()});
    // Taking the notices reads them, and reading clears the key from the store on disk.
    EXPECT_FALSE(storedOnDisk().contains(OlderProgressFile::UNTOLD_KEY));

    // Without a copy, nothing is replaced, the file waits for the next start and the player is
    // told why. A full disk cannot remember the telling; with every name taken, it is told until
    // the player has read it.
    const struct {
        const char* what;
        bool diskFull;
        std::string why;
    } cases[] = {
        {"a full disk", true, "File too large"},
        {"every name for a copy taken", false,
         ".before-import-1 to -" + std::to_string(platform::DamagedFile::MAX_COPIES) +
             " are all taken"},
    };
    const std::string older = R"({"levelStatus": [2, 2]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // For a full disk the reason is the system's error text alone; for taken names it names
        // the store path and the range -1 to MAX_COPIES.
        const std::string why = c.diskFull ? c.why : "the names " + store().string() + c.why;
        writeStore({{"debugMode", true}, {"levelStatus", std::vector<int>(30, 3)}});
        writeProgress(older);
        if (!c.diskFull) {
            // Empty files at every suffix leave no free name for the copy.
            for (int n = 1; n <= platform::DamagedFile::MAX_COPIES; ++n)
                std::ofstream(store().string() + ".before-import-" + std::to_string(n));
        }
        const std::string told =
            "Progress from an older edition of the game was not brought in, so your progress "
            "stays as it was. Brought in, it would replace your progress, and a copy of that "
            "could not be kept first. The file is left where it is:\n" +
            progressFile.string() + "\n" + why;
        // Three starts follow the taken-names case through expectToldUntilRead; the full-disk case
        // stops after one.
        for (int start = 1; start <= (c.diskFull ? 1 : 3); ++start) {
            if (start > 1) restart();
            if (c.diskFull) {
                const FileSizeLimit full(0);
                ASSERT_TRUE(full.active());
                this->start();
            } else {
                startQuietly();
            }
            // Refused, the import leaves both the running state and the stored statuses at the 30
            // entries of 3, and the progress file exactly as written.
            EXPECT_EQ(app->levelStatus, std::vector<int>(30, 3));
            EXPECT_EQ(storedOnDisk()["levelStatus"], nlohmann::json(std::vector<int>(30, 3)));
            EXPECT_FALSE(storedOnDisk().contains(WrenfoldApp::PROGRESS_IMPORTED_KEY));
            std::ifstream left(progressFile, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), older);
            EXPECT_TRUE(logHas("the progress it would replace could not be kept (" + why + ")"));
            if (c.diskFull) {
                // The player is told besides that nothing is being saved.
                const std::vector<std::string> notices = takePostedNotices();
                EXPECT_EQ(std::count(notices.begin(), notices.end(), told), 1);
                EXPECT_EQ(notices.size(), 2u);
            } else {
                // Unread, it is not taken as told.
                if (start == 1) {
                    // After the first start the notice is still unread, so no TOLD_KEY stamp is
                    // stored yet.
                    EXPECT_FALSE(storedOnDisk().contains(OlderProgressFile::TOLD_KEY));
                }
                expectToldUntilRead(start, {told});
            }
        }
    }
}

TEST_F(OlderProgressFileTest, WhatThePlayerWasNotToldOfIsToldAtTheNextStartUntilRead) {
    const std::string setAside =
        "Progress from an older edition of the game could not be read, so your progress stays as "
        "it was. The file is kept at:\n";
    const struct {
        const char* what;
        const char* key;
        std::string told;
        fs::path kept;
    } cases[] = {
        {"an import", OlderProgressFile::UNTOLD_KEY,
         "Progress from an older edition of the game was imported. The progress it replaced is "
         "kept at:\n",
         "WrenfoldSundercoveSettings.json.before-import-1"},
        {"a file set aside", OlderProgressFile::DAMAGED_UNTOLD_KEY, setAside,
         fs::path("AppData") / "wrenfold-progress.dat.damaged-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // As a start cut off before its notice was read leaves the store; APPDATA may be gone
        // since.
        const std::string kept = (folder / c.kept).string();
        // PROGRESS_IMPORTED_KEY and the owed key stand as an interrupted start leaves them; with
        // APPDATA unset, the notice can come only from the store.
        writeStore({{"debugMode", true},
                    {"levelStatus", {3, 3}},
                    {WrenfoldApp::PROGRESS_IMPORTED_KEY, true},
                    {c.key, kept}});
        ::unsetenv("APPDATA");
        startQuietly();
        velm::Notices& notices = velm::Notices::getInstance();
        // next hands out the notice without reading it; only told with its id marks it read.
        const auto notice = notices.next();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text, c.told + kept);
        // Shown but not yet read: a start cut off now tells again.
        EXPECT_EQ(storedOnDisk()[c.key], kept);
        notices.told(notice->id);
        // Reading removes only the owed key; the stored level statuses stay.
        EXPECT_FALSE(storedOnDisk().contains(c.key));
        EXPECT_EQ(storedOnDisk()["levelStatus"], nlohmann::json::array({3, 3}));
        restart();
        startQuietly();
        // A new start after the reading owes nothing, so no notice is posted.
        EXPECT_TRUE(takePostedNotices().empty());
    }

    // Another file set aside while one is still owed: reading of the first leaves the second owed.
    TearDown();
    SetUp();
    // The first set-aside file is still owed in the store when a second damaged file is found.
    const std::string first = progressFile.string() + ".damaged-1";
    std::ofstream(first) << "damaged before";
    writeStore({{"debugMode", true}, {OlderProgressFile::DAMAGED_UNTOLD_KEY, first}});
    writeProgress("damaged again");
    startQuietly();
    // With -1 taken, the new damaged file is set aside as -2.
    const std::string second = progressFile.string() + ".damaged-2";
    ASSERT_TRUE(fs::exists(second));
    velm::Notices& notices = velm::Notices::getInstance();
    const auto older = notices.next();
    ASSERT_TRUE(older);
    EXPECT_EQ(older->text, setAside + first);
    notices.told(older->id);
    // Reading the older notice moves the owed key to the second path instead of removing it.
    EXPECT_EQ(storedOnDisk()[OlderProgressFile::DAMAGED_UNTOLD_KEY], second);
    EXPECT_EQ(takePostedNotices(), std::vector<std::string>{setAside + second});
    EXPECT_FALSE(storedOnDisk().contains(OlderProgressFile::DAMAGED_UNTOLD_KEY));
}

TEST_F(OlderProgressFileTest,
       OnlyTheFileImportedBeforeIsDeletedAndAnyOtherStaysAndIsToldUntilRead) {
    const std::string text = OLD_PROGRESS.dump();
    // A stored digest equal to the file's MD5 marks it as the file imported before, which is
    // deleted without a notice; a different digest, or none, leaves the file and tells the player.
    const struct {
        const char* what;
        nlohmann::json digest;
        bool deleted;
    } cases[] = {
        {"the file imported, which could not be deleted then", platform::md5Hex(text), true},
        {"another file", platform::md5Hex(R"({"levelStatus": [1]})"), false},
        {"a file found by a store that kept no digest", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        nlohmann::json stored = {{"debugMode", true},
                                 {WrenfoldApp::PROGRESS_IMPORTED_KEY, true},
                                 {"levelStatus", {3, 3, 3, 3}}};
        // A null digest leaves the key out of the store altogether.
        if (!c.digest.is_null()) stored[OlderProgressFile::IMPORTED_DIGEST_KEY] = c.digest;
        writeStore(stored);
        writeProgress(text);
        const std::vector<std::string> toldOnce =
            c.deleted ? std::vector<std::string>{}
                      : std::vector<std::string>{
                            "Progress from an older edition of the game was found again. "
                            "Progress from such a file was brought in before, and bringing this "
                            "one in would replace what you have played since, so your progress "
                            "stays as it is. The file is left where it is:\n" +
                            progressFile.string()};
        // Told until read (see expectToldUntilRead); written again, it is another file.
        for (const int start : {1, 2, 3, 4}) {
            if (start > 1) restart();
            // Moving the modification time forward by 2 seconds changes the file's stamp, so the
            // fourth start treats it as a file not yet told of.
            if (start == 4 && !c.deleted) {
                fs::last_write_time(progressFile,
                                    fs::last_write_time(progressFile) + std::chrono::seconds(2));
            }
            startQuietly();
            EXPECT_EQ(app->levelStatus, (std::vector<int>{3, 3, 3, 3}));
            EXPECT_EQ(traced.find("IMPORT PROGRESS"), std::string::npos);
            EXPECT_EQ(fs::exists(progressFile), !c.deleted);
            // The third start's check read everything that was queued, so the fourth start's
            // notice arrives alone, not as a pair.
            if (start < 4) {
                expectToldUntilRead(start, toldOnce);
            } else {
                EXPECT_EQ(takePostedNotices(), toldOnce);
            }
        }
        // A file other than the one imported before stays exactly as written.
        if (!c.deleted) {
            std::ifstream kept(progressFile, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        }
    }
}

TEST_F(OlderProgressFileTest, AFileThatCannotBeImportedChangesNothingAndTheGameStarts) {
    // An empty file, and one too large to be one the game wrote, wait where they are; one that
    // is no progress the store can hold is set aside, and the player told where.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // deep nests 100000 arrays, more than the start allows; 1e400 and -1E+999 overflow a double
    // and are reported as out_of_range.406 and number overflow; "large" asks for a file one byte
    // over MAX_BYTES.
    const struct {
        std::string contents;
        const char* line;
        bool setAside;
    } cases[] = {
        {"", "Progress data file is empty; left in place", false},
        {"this is no json\n", "Progress data is damaged (", true},
        {"[1, 2, 3]\n", "Progress data is damaged (not a JSON object)", true},
        {"{\"levelStatus\": [3,\n3]}\n", "Progress data is damaged (", true},
        {deep + "\n", "Progress data is damaged (nested more than", true},
        {"{\"levelStatus\": [1e400]}",
         "Progress data is damaged ([json.exception.out_of_range.406]", true},
        {"{\"karma\": {\"kp\": -1E+999}}\n", "number overflow", true},
        {"large", "bytes, more than the 16777216 allowed); left in place", false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        writeStore({{"debugMode", true}, {"levelStatus", {1}}});
        if (c.contents == "large") {
            // Sparse: it takes no room on the disk, and the game must not read it.
            writeProgress(OLD_PROGRESS.dump());
            // MAX_BYTES + 1 gives the 16777217 bytes that the notice names, against the 16777216
            // allowed.
            fs::resize_file(progressFile, platform::SharedObject::MAX_BYTES + 1);
        } else {
            writeProgress(c.contents);
        }
        SCOPED_TRACE(c.contents.substr(0, 30));
        const fs::path aside = progressFile.string() + ".damaged-1";
        // An empty file is left with no notice, so told stays empty for it.
        std::vector<std::string> told;
        if (c.setAside) {
            told = {
                "Progress from an older edition of the game could not be read, so your "
                "progress stays as it was. The file is kept at:\n" +
                aside.string()};
        } else if (c.contents == "large") {
            told = {
                "Progress from an older edition of the game was not brought in, so your "
                "progress stays as it was. The file cannot be read and is left where it is:\n" +
                progressFile.string() +
                "\nit holds 16777217 bytes, more than the 16777216 allowed"};
        }
        // Told until read (see expectToldUntilRead), though a file set aside is no longer where a
        // start looks.
        for (const int start : {1, 2, 3}) {
            if (start > 1) restart();
            startQuietly();
            // A damaged file is moved to .damaged-1, while an empty or oversized one stays at its
            // path.
            EXPECT_EQ(fs::exists(progressFile), !c.setAside);
            EXPECT_EQ(fs::exists(aside), c.setAside);
            EXPECT_TRUE(logHas(c.line)) << log();
            EXPECT_EQ(app->levelStatus, std::vector<int>{1});
            EXPECT_FALSE(
                velm::Settings::getInstance().getBool(WrenfoldApp::PROGRESS_IMPORTED_KEY, false));
            EXPECT_EQ(app->mode(), "logo");
            expectToldUntilRead(start, told);
        }
        if (c.setAside) {
            std::ifstream kept(aside, std::ios::binary);
            // The file set aside keeps its contents byte for byte.
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == c.contents);
            // Once the notice has been read, no set-aside file is owed any more.
            EXPECT_FALSE(storedOnDisk().contains(OlderProgressFile::DAMAGED_UNTOLD_KEY));
        }
    }
}

TEST_F(OlderProgressFileTest, OnlyAFileThatLeavesTheStoreRoomToSaveIsImported) {
    // most is the largest store, in bytes, that still leaves ROOM_FOR_PLAY bytes for saving play.
    const std::size_t most = platform::SharedObject::MAX_BYTES - OlderProgressFile::ROOM_FOR_PLAY;
    const nlohmann::json bare = {{"levelStatus", {3, 2, 1}}, {"notes", ""}};
    nlohmann::json marked = bare;
    marked[WrenfoldApp::PROGRESS_IMPORTED_KEY] = true;
    // An MD5 in hex is always 32 characters, so the digest of an empty string adds as many bytes
    // as the digest of any file would.
    marked[OlderProgressFile::IMPORTED_DIGEST_KEY] = platform::md5Hex("");
    // What the import adds to the store beside the file's own keys.
    const std::size_t marks = marked.dump().size() - bare.dump().size();
    const struct {
        const char* what;
        std::size_t fileBytes;
        bool imported;
    } cases[] = {
        {"the store at the most that leaves room", most - marks, true},
        {"a byte more", most - marks + 1, false},
        {"a file 400 bytes under what a store may hold", platform::SharedObject::MAX_BYTES - 400,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        writeStore({{"debugMode", true}, {"levelStatus", {1}}});
        nlohmann::json progress = bare;
        // The notes string pads the dump to exactly fileBytes, since "n" needs no escaping and
        // bare's empty notes already count the quotes.
        progress["notes"] = std::string(c.fileBytes - bare.dump().size(), 'n');
        writeProgress(progress.dump());
        ASSERT_EQ(fs::file_size(progressFile), c.fileBytes);
        const std::vector<std::string> told =
            c.imported
                ? std::vector<std::string>{"Progress from an older edition of the game was "
                                           "imported. The progress it replaced is kept at:\n" +
                                           store().string() + ".before-import-1"}
                : std::vector<std::string>{
                      "Progress from an older edition of the game was not brought in, so your "
                      "progress stays as it was. Brought in, it would fill the settings file so "
                      "that nothing more could be saved. The file is left where it is:\n" +
                      progressFile.string() + "\nbrought in, the settings would take " +
                      std::to_string(c.fileBytes + marks) + " bytes; no more than " +
                      std::to_string(most) + " leave room to save play"};
        const std::vector<int> statuses =
            c.imported ? std::vector<int>{3, 2, 1} : std::vector<int>{1};
        // A start is still counted on disk after it, and the player told until read (see
        // expectToldUntilRead).
        for (const int start : {1, 2, 3}) {
            if (start > 1) restart();
            startQuietly();
            const RemoteLog counted;
            std::ifstream in(store());
            EXPECT_EQ(nlohmann::json::parse(in, nullptr, false)["sessionNumber"],
                      counted.sessionNumber)
                << start;
            EXPECT_EQ(app->levelStatus, statuses);
            EXPECT_EQ(fs::exists(progressFile), !c.imported);
            expectToldUntilRead(start, told);
        }
        if (!c.imported) {
            // An error code takes the place of an exception: if the file were gone, the size check
            // fails and shows the error's message.
            std::error_code missing;
            EXPECT_EQ(fs::file_size(progressFile, missing), c.fileBytes) << missing.message();
        }
    }
}

TEST_F(OlderProgressFileTest, AFileOfManyKeysIsWrittenOnceWithTheRestOfTheStart) {
    nlohmann::json progress = OLD_PROGRESS;
    for (int key = 0; key < 2000; ++key)
        progress["key" + std::to_string(key)] = key;
    writeProgress(progress.dump());
    // StoreSaves counts writes to the store from here on, so the start's writes are all counted.
    StoreSaves saves(folder / "WrenfoldSundercoveSettings.json");
    ASSERT_TRUE(saves.watching());
    startQuietly();
    // The import itself, then what the start stored after it.
    EXPECT_EQ(saves.count(), 2);
    EXPECT_FALSE(fs::exists(progressFile));
    std::ifstream in(folder / "WrenfoldSundercoveSettings.json");
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    // The last of the 2000 keys reaching the store shows that the whole file was written, not a
    // part of it.
    EXPECT_EQ(stored.value("key1999", 0), 1999);
    EXPECT_TRUE(stored.value(WrenfoldApp::PROGRESS_IMPORTED_KEY, false));
    EXPECT_EQ(app->levelStatus, (std::vector<int>{3, 2, 1}));
}

TEST_F(OlderProgressFileTest, ASecondCopyOfTheGameLeavesTheFileForTheFirst) {
    writeProgress(OLD_PROGRESS.dump());
    // OtherCopy holds the store's lock as a first running copy of the game would, so this start
    // runs as the second copy.
    OtherCopy first(folder / "WrenfoldSundercoveSettings.json");
    ASSERT_TRUE(first.holdsTheLock());
    // The second copy's complaints on stderr are captured and dropped.
    testing::internal::CaptureStderr();
    startQuietly();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(progressFile));
    EXPECT_TRUE(logHas("Progress data left in place"));
    // Nothing was imported, so the level statuses stay empty.
    EXPECT_TRUE(app->levelStatus.empty());
}

TEST_F(OlderProgressFileTest, OnlyARegularFileIsReadAndThePlayerIsToldOfAnyOtherUntilRead) {
    const struct {
        const char* what;
        std::function<void(const fs::path& elsewhere)> make;
        std::string why;
        // The store holds text as UTF-8; a folder named in another encoding is told of once too.
        std::string appData = "AppData";
    } cases[] = {
        {"a link to a good file",
         [this](const fs::path& elsewhere) {
             std::ofstream(elsewhere) << OLD_PROGRESS.dump();
             fs::create_symlink(elsewhere, progressFile);
         },
         "it is a link to "},
        {"a link to a folder",
         [this](const fs::path& elsewhere) {
             fs::create_directory(elsewhere);
             fs::create_symlink(elsewhere, progressFile);
         },
         "it is a link to "},
        {"a link to nothing",
         [this](const fs::path& elsewhere) { fs::create_symlink(elsewhere, progressFile); },
         "it is a link to "},
        {"a pipe", [this](const fs::path&) { EXPECT_EQ(::mkfifo(progressFile.c_str(), 0644), 0); },
         "it is a pipe"},
        {"a folder", [this](const fs::path&) { fs::create_directory(progressFile); },
         "it is a folder"},
        {"a folder under a folder named in Latin-1",
         [this](const fs::path&) { fs::create_directory(progressFile); }, "it is a folder",
         "jos\xE9"},
        {"a folder under a folder named with an overlong NUL",
         [this](const fs::path&) { fs::create_directory(progressFile); }, "it is a folder",
         "jos\xC0\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        useAppData(c.appData);
        const fs::path elsewhere = folder / "elsewhere.dat";
        c.make(elsewhere);
        // symlink_status does not follow a link, so type is the link's own kind in the three link
        // cases.
        const fs::file_type type = fs::symlink_status(progressFile).type();
        const bool link = type == fs::file_type::symlink;
        // For a link the reason names its target; for the other kinds it is the case's text alone.
        const std::string why = c.why + (link ? elsewhere.string() : std::string());
        const std::vector<std::string> told = {
            "Progress from an older edition of the game was not brought in, so your progress "
            "stays as it was. The game reads it only from a plain file, never through a link, and "
            "what is there is left where it is:\n" +
            progressFile.string() + "\n" + why};
        // Told until read (see expectToldUntilRead).
        for (const int start : {1, 2, 3}) {
            if (start > 1) restart();
            startQuietly();
            EXPECT_TRUE(logHas("Progress data is not a regular file (" + why + "); left alone"));
            // The same file type afterwards shows that nothing at the path was removed or
            // replaced.
            EXPECT_EQ(fs::symlink_status(progressFile).type(), type);
            EXPECT_TRUE(app->levelStatus.empty());
            EXPECT_EQ(traced.find("IMPORT PROGRESS"), std::string::npos);
            expectToldUntilRead(start, told);
        }
        if (link) {
            // The link still points at the same place, and a good file behind it keeps its
            // contents, neither imported nor deleted.
            EXPECT_EQ(fs::read_symlink(progressFile), elsewhere);
            if (fs::is_regular_file(elsewhere)) {
                std::ifstream kept(elsewhere, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
                          OLD_PROGRESS.dump());
            }
        }
    }
}

// A notice read under the edition before stays read: the stamp that edition stored of a path in
// UTF-8 still matches.
TEST_F(OlderProgressFileTest, ANoticeReadUnderTheEditionBeforeIsNotToldAgain) {
    fs::create_directory(progressFile);
    // lstat gives the folder's own size and its modification time in seconds and nanoseconds, the
    // fields the TOLD_KEY stamp is built from.
    struct stat info {};
    ASSERT_EQ(::lstat(progressFile.c_str(), &info), 0);
    // The stamp reads "<path>, <size> bytes, modified <seconds>.<nanoseconds>"; since it matches
    // the folder as it is now, the folder counts as already told of.
    writeStore(
        {{"debugMode", true},
         {OlderProgressFile::TOLD_KEY,
          progressFile.string() + ", " + std::to_string(info.st_size) + " bytes, modified " +
              std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec)}});
    startQuietly();
    EXPECT_TRUE(logHas("Progress data is not a regular file (it is a folder); left alone"));
    EXPECT_TRUE(takePostedNotices().empty());
}

TEST_F(OlderProgressFileTest, WithoutAnAppDataFolderNoFileIsTouched) {
    // Where a path built from a missing folder name would point.
    const fs::path workingFolder = fs::current_path();
    // With the working folder set to appData, a path built from an empty folder name, with or
    // without a backslash before the file name, would land on one of the two files written next.
    fs::current_path(appData);
    for (const char* name : {"wrenfold-progress.dat", "\\wrenfold-progress.dat"}) {
        std::ofstream(appData / name) << OLD_PROGRESS.dump();
    }
    // An unset APPDATA and an empty one both count as no folder.
    for (bool unset : {true, false}) {
        if (unset) {
            ::unsetenv("APPDATA");
        } else {
            ::setenv("APPDATA", "", 1);
        }
        startQuietly();
        EXPECT_TRUE(app->levelStatus.empty());
        EXPECT_EQ(traced.find("IMPORT PROGRESS"), std::string::npos);
        EXPECT_TRUE(logHas("No APPDATA folder, so no progress data to look for"));
        EXPECT_TRUE(fs::exists(appData / "wrenfold-progress.dat"));
        EXPECT_TRUE(fs::exists(appData / "\\wrenfold-progress.dat"));
        // A new application for the next round; the folder and the two files stay as they are.
        stage->root()->removeChild(app.get());
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
    }
    // The working folder is put back so that later tests resolve relative paths as before.
    fs::current_path(workingFolder);
}

}  // namespace
