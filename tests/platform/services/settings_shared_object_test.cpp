/*
 * Tests SharedObject, a named JSON object kept as name + ".json" in a settings folder. getLocal
 * opens a store and reads it, setting a damaged file aside under a numbered name. It takes a lock
 * file beside the file the path resolves to, following links, and only the lock holder writes.
 * flush writes through a temporary name, so a failed write leaves the last good file. Copies that
 * meet another copy's lock, or cannot lock, only read. The tests also pin down the default folder,
 * built from XDG_DATA_HOME, HOME or the user record, and the refusal of anything that is not a
 * regular file of a sane size.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/DamagedFile.h"
#include "platform/SharedObject.h"
#include "platform/UserHome.h"
#include "support/BoundedChild.h"
#include "support/FileSizeLimit.h"
#include "support/NoNewFiles.h"
#include "support/OtherCopy.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::SharedObject;

namespace {

// Reads the whole file as bytes; a missing file gives "".
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sorted, so the listing can be compared with a literal list.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder's modification time set this far back moves to now when any name is made or removed
// in it, however soon it is removed again, whatever the file system's clock granularity.
constexpr timespec LONG_AGO{1000000000, 0};

// Sets both the access and the modification time; flag 0 means a link given here is followed.
bool setLongAgo(const fs::path& folder) {
    const timespec times[2] = {LONG_AGO, LONG_AGO};
    return ::utimensat(AT_FDCWD, folder.c_str(), times, 0) == 0;
}

// Both seconds and nanoseconds must match, so any later change of the time is caught.
bool untouchedSinceLongAgo(const fs::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && info.st_mtim.tv_sec == LONG_AGO.tv_sec &&
           info.st_mtim.tv_nsec == LONG_AGO.tv_nsec;
}

class SharedObjectTest : public ::testing::Test {
  protected:
    // Every test works in its own temporary folder; TearDown hands SharedObject back its default
    // folder.
    void SetUp() override { SharedObject::setFolder(dir.string()); }
    void TearDown() override { SharedObject::setFolder(""); }
    fs::path store() const { return dir / "Game.json"; }

    const TempFolder temp{"wf-store"};
    const fs::path dir = temp.path();
};

TEST_F(SharedObjectTest, FlushedDataIsReadBackByTheNextOpenAndLeavesNoTemporaryFile) {
    auto first = SharedObject::getLocal("Game");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->data.empty());
    // readFromDisk is false when there was no file to read.
    EXPECT_FALSE(first->readFromDisk());
    first->data["level"] = 12;
    first->data["karma"] = {{"kp", 40}, {"trophies", {{"SOLVED_PUZZLE", 1}}}};
    ASSERT_TRUE(first->flush());
    // The lock file stays beside the store after the save.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Game.json", "Game.json.lock"}));

    // Opened twice by one process, the store is still this process's to write.
    auto second = SharedObject::getLocal("Game");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->data, first->data);
    EXPECT_TRUE(second->readFromDisk());
    EXPECT_TRUE(second->writable());
    EXPECT_TRUE(second->flush());
}

TEST_F(SharedObjectTest, DamagedStoreIsMovedAsideAndAFreshStoreSavesAgain) {
    // 100,000 nested arrays inside an object: well formed, yet expected to be treated as damaged,
    // like the numbers beyond a double's range below.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* what;
        std::string contents;
    } damaged[] = {{"cut short", "{\"level\": 3"},
                   {"an array", "[1, 2]"},
                   {"a number", "42"},
                   {"empty", ""},
                   {"a string", "\"text\""},
                   {"100,000 levels deep", deep},
                   {"a number no double holds", "{\"kp\": 1e400}"},
                   {"such a number in a list", "{\"levelStatus\": [3, -1E+999]}"}};
    // Earlier damaged copies stay, so each case's copy takes the next number: damaged-1, then
    // damaged-2, and so on.
    int copy = 0;
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        writeFile(store(), c.contents);
        testing::internal::CaptureStderr();
        auto opened = SharedObject::getLocal("Game");
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened);
        ++copy;
        const fs::path aside = dir / ("Game.json.damaged-" + std::to_string(copy));
        EXPECT_NE(log.find("damaged"), std::string::npos) << log;
        EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
        EXPECT_TRUE(opened->data.empty());
        EXPECT_FALSE(opened->readFromDisk());
        EXPECT_EQ(opened->damagedCopy(), aside.string());
        EXPECT_FALSE(fs::exists(store()));
        // Compared as a bool, so a mismatch does not print the 200,000-byte text.
        EXPECT_TRUE(readFile(aside) == c.contents);

        opened->data["saved"] = copy;
        ASSERT_TRUE(opened->flush());
        EXPECT_EQ(nlohmann::json::parse(readFile(store()))["saved"], copy);
        fs::remove(store());
    }
}

TEST_F(SharedObjectTest, FailedWriteIsReportedLeavesNoTemporaryFileAndLaterWritesSucceed) {
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    // A folder where the store belongs cannot be replaced by the finished file.
    fs::create_directory(store());
    opened->data["level"] = 2;
    testing::internal::CaptureStderr();
    std::string why;
    // A folder where the store belongs makes the final replacement fail with "Is a directory",
    // whose text comes back in why.
    EXPECT_FALSE(opened->flush(&why));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);
    EXPECT_EQ(why, "Is a directory");
    // No temporary file is left; Game.json here is the folder.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Game.json", "Game.json.lock"}));

    fs::remove(store());
    EXPECT_TRUE(opened->flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(store()))["level"], 2);
}

TEST_F(SharedObjectTest, AWriteThatRunsOutOfRoomKeepsTheStoreLastWritten) {
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    opened->data["levelStatus"] = {3, 3};
    ASSERT_TRUE(opened->flush());
    const std::string good = readFile(store());
    opened->data["levelStatus"] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    std::string why;
    {
        // The limit allows 4 bytes more than the good file. {"levelStatus":[3,3]} grows by 16
        // bytes to hold ten entries, so the write runs out of room.
        FileSizeLimit full(good.size() + 4);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(opened->flush(&why));
        // A second failing save, made without asking for the reason, must also leave the store as
        // it was.
        EXPECT_FALSE(opened->flush());
    }
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(readFile(store()), good);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Game.json", "Game.json.lock"}));
    // Room again: the next save writes everything.
    EXPECT_TRUE(opened->flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(store()))["levelStatus"].size(), 10u);
}

TEST_F(SharedObjectTest, ACopyKeptBesideTheStoreHoldsItsDataAndNeverReplacesAFile) {
    writeFile(store(), "{\"level\": 30}");
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    opened->data["sessionNumber"] = 4;
    writeFile(dir / "Game.json.before-import-1", "older");
    std::string why;
    // before-import-1 is taken, so the copy gets the next free number, 2.
    const auto copy = opened->keepCopy("before-import", why);
    ASSERT_TRUE(copy) << why;
    EXPECT_EQ(*copy, (dir / "Game.json.before-import-2").string());
    // The copy holds the data in memory: the level read from disk plus the unsaved sessionNumber.
    // The store itself is unchanged.
    EXPECT_EQ(nlohmann::json::parse(readFile(*copy)),
              (nlohmann::json{{"level", 30}, {"sessionNumber", 4}}));
    EXPECT_EQ(readFile(dir / "Game.json.before-import-1"), "older");
    EXPECT_EQ(readFile(store()), "{\"level\": 30}");

    // A copy that cannot be written whole leaves nothing behind.
    FileSizeLimit full(4);
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(opened->keepCopy("before-import", why));
    EXPECT_EQ(why, "File too large");
    EXPECT_FALSE(fs::exists(dir / "Game.json.before-import-3"));
}

TEST_F(SharedObjectTest, AStoreThatCannotBeReadIsLeftAsItIs) {
    // Permissions do not stop the superuser; a folder in the store's place stops everyone.
    const bool permissionsHold = ::geteuid() != 0;
    for (const bool folderInPlace : {true, false}) {
        // For the superuser, only the folder case is tried.
        if (!folderInPlace && !permissionsHold) continue;
        SCOPED_TRACE(folderInPlace ? "a folder" : "no read permission");
        if (folderInPlace) {
            fs::create_directory(store());
        } else {
            writeFile(store(), "{\"level\": 30}");
            fs::permissions(store(), fs::perms::none);
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(SharedObject::getLocal("Game"), nullptr);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("cannot be read"), std::string::npos) << log;
        // Refused, it leaves nothing beside it.
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Game.json"});
        // Permissions are restored first, so the file can be read and removed.
        fs::permissions(store(), fs::perms::owner_all);
        if (!folderInPlace) {
            EXPECT_EQ(readFile(store()), "{\"level\": 30}");
        }
        fs::remove(store());
    }
}

TEST_F(SharedObjectTest, ASecondCopyReadsTheStoreAndNeverWritesIt) {
    writeFile(store(), "{\"level\": 30}");
    {
        OtherCopy first(store());
        // OtherCopy holds the store's lock from outside this process's SharedObject, as another
        // running copy would.
        ASSERT_TRUE(first.holdsTheLock());
        testing::internal::CaptureStderr();
        auto second = SharedObject::getLocal("Game");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("another copy"), std::string::npos);
        ASSERT_TRUE(second);
        EXPECT_FALSE(second->writable());
        EXPECT_EQ(second->data["level"], 30);
        second->data["level"] = 31;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(second->flush());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(readFile(store()), "{\"level\": 30}");

        // Nor does it set aside a store that looks damaged to it: that is the first copy's.
        writeFile(store(), "{\"level\": ");
        testing::internal::CaptureStderr();
        auto third = SharedObject::getLocal("Game");
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(third);
        EXPECT_TRUE(third->data.empty());
        // Empty because the lock was held by another copy, not because it could not be made.
        EXPECT_TRUE(third->lockFailure().empty());
        // No damaged copy appears: the damaged text is left in place.
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Game.json", "Game.json.lock"}));
    }
    // Once the first copy has gone, the next one writes.
    auto next = SharedObject::getLocal("Game");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->writable());
}

TEST_F(SharedObjectTest, ACopyThatCannotTakeTheLockOnlyReads) {
    writeFile(store(), "{\"level\": 30}");
    // Nothing but a file can be locked, and nothing removes a folder in its place.
    fs::create_directory(dir / "Game.json.lock");
    testing::internal::CaptureStderr();
    auto opened = SharedObject::getLocal("Game");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_NE(log.find("cannot lock"), std::string::npos) << log;
    EXPECT_FALSE(opened->writable());
    // The reason names the lock path and the error from treating a folder as a file.
    EXPECT_EQ(opened->lockFailure(), store().string() + ".lock: Is a directory");
    EXPECT_EQ(opened->data["level"], 30);
    opened->data["level"] = 31;
    testing::internal::CaptureStderr();
    std::string why;
    EXPECT_FALSE(opened->flush(&why));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(why, "it could not be locked");
    EXPECT_EQ(readFile(store()), "{\"level\": 30}");
}

TEST_F(SharedObjectTest, OpeningAndSavingNeverTouchAnotherWritersFile) {
    // The name an older build wrote through, and checked the folder with.
    const fs::path foreign = dir / "Game.json.tmp";
    // A half-written file under that name must survive both the open and the save.
    writeFile(foreign, "{\"half\": \"written\"");
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    opened->data["level"] = 1;
    ASSERT_TRUE(opened->flush());
    EXPECT_EQ(readFile(foreign), "{\"half\": \"written\"");
    EXPECT_EQ(filesIn(dir),
              (std::vector<std::string>{"Game.json", "Game.json.lock", "Game.json.tmp"}));
}

TEST_F(SharedObjectTest, ALargeStoreIsReportedAndReadWhole) {
    // The padding of LARGE_BYTES characters, plus the rest of the object, puts the file just over
    // the mark.
    nlohmann::json large = {{"level", 7}, {"notes", std::string(SharedObject::LARGE_BYTES, 'n')}};
    writeFile(store(), large.dump());
    testing::internal::CaptureStderr();
    auto opened = SharedObject::getLocal("Game");
    const std::string log = testing::internal::GetCapturedStderr();
    // The log names the file's size in bytes.
    EXPECT_NE(log.find(std::to_string(large.dump().size()) + " bytes"), std::string::npos) << log;
    ASSERT_TRUE(opened);
    // Compared as a bool, so a mismatch does not print the large text.
    EXPECT_TRUE(opened->data == large);

    // A store below the mark is read without a word.
    writeFile(store(), "{\"level\": 7}");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(SharedObject::getLocal("Game"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SharedObjectTest, DataThatIsNoLongerAnObjectIsNotWritten) {
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    // Data that is now an array, not an object, is refused by flush, and no file appears.
    opened->data = nlohmann::json::array({1, 2});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opened->flush());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(store()));
}

TEST_F(SharedObjectTest, FolderThatCannotBeWrittenGivesNoStore) {
    writeFile(dir / "plain-file", "x");
    // A folder below a plain file can never be made.
    SharedObject::setFolder((dir / "plain-file" / "store").string());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SharedObject::getLocal("Game"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

TEST_F(SharedObjectTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // Each name is empty, a dot name or holds a separator, so it names no file of its own in the
    // folder.
    for (const std::string name : {"", ".", "..", "../Game", "sub/Game", "back\\slash"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(SharedObject::getLocal(name), nullptr);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(filesIn(dir).empty());
}

TEST_F(SharedObjectTest, DefaultFolderFollowsHomeAndAnAbsoluteDataHomeOnly) {
    const char* oldHome = getenv("HOME");
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedXdg = oldXdg ? oldXdg : "";
    // The folder expected whenever XDG_DATA_HOME is unset, empty or not absolute:
    // HOME/.local/share.
    const std::string underHome = (dir / "home" / ".local" / "share").string();
    const struct {
        std::optional<std::string> dataHome;
        std::string folderStart;
    } cases[] = {
        {std::nullopt, underHome},    {"", underHome},
        {"relative/data", underHome}, {"./data", underHome},
        {"~/data", underHome},        {(dir / "data").string(), (dir / "data").string()},
    };
    setenv("HOME", (dir / "home").c_str(), 1);
    SharedObject::setFolder("");
    // Relative names would land here.
    const fs::path workingFolder = fs::current_path();
    fs::create_directories(dir / "work");
    // With the working folder moved to work, any folder built from a relative name lands there,
    // and the last check finds work empty.
    fs::current_path(dir / "work");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        if (c.dataHome) {
            setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        testing::internal::CaptureStderr();
        const std::string folder = SharedObject::folder();
        auto opened = SharedObject::getLocal("Game");
        testing::internal::GetCapturedStderr();
        // Only the start is pinned: the store's folder lies somewhere below the chosen base.
        EXPECT_EQ(folder.rfind(c.folderStart + "/", 0), 0u) << folder;
        EXPECT_NE(folder.find("wrenfold"), std::string::npos) << folder;
        ASSERT_TRUE(opened);
        // In every case the folder must exist and take a store.
        EXPECT_TRUE(opened->flush());
        EXPECT_TRUE(fs::exists(folder + "Game.json"));
    }
    fs::current_path(workingFolder);
    // Only variables that were set before are put back.
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(filesIn(dir / "work").empty());
}

}  // namespace

namespace {

// The helper is given MAX_BYTES + 1 as the oversize to try. A case counts only if getLocal gave
// nothing, the thing at the path kept its type, and no lock or other name appeared beside it; then
// the reason goes back to the helper.
TEST_F(SharedObjectTest, AnythingButARegularFileOfASaneSizeIsLeftAsItIsAndNeverWaitedOn) {
    const fs::path path = store();
    expectEachRefusedAtOnce(path, SharedObject::MAX_BYTES + 1, [&path, this] {
        const fs::file_type made = fs::symlink_status(path).type();
        testing::internal::CaptureStderr();
        std::string why;
        const bool refused = SharedObject::getLocal("Game", &why) == nullptr;
        testing::internal::GetCapturedStderr();
        const bool leftAlone = fs::symlink_status(path).type() == made &&
                               filesIn(dir) == std::vector<std::string>{"Game.json"};
        // The reason counts only when the store was refused and everything left as it was.
        return refused && leftAlone ? why : std::string("opened, or something changed");
    });
}

TEST_F(SharedObjectTest, TheLockHolderRemovesTemporaryFilesOfCopiesThatNoLongerRun) {
    // endedProcess gives the id of a process that no longer runs, while this test's parent process
    // is still running.
    const std::string gone = std::to_string(endedProcess());
    const std::string running = std::to_string(::getppid());
    // The names the store's own temporary files take: tmp- or check-, the ended process's id, then
    // a number.
    const std::vector<std::string> leftovers = {"Game.json.tmp-" + gone + "-1",
                                                "Game.json.check-" + gone + "-12"};
    // These stay: a running process's file, names whose number is missing or not numeric, process
    // id 0, another store's file and a damaged copy.
    const std::vector<std::string> others = {
        "Game.json.tmp-" + running + "-1", "Game.json.tmp-" + gone + "-x",
        "Game.json.tmp-" + gone,           "Game.json.tmp-0-1",
        "Other.json.tmp-" + gone + "-1",   "Game.json.damaged-1"};
    for (const auto& names : {leftovers, others}) {
        for (const std::string& name : names)
            writeFile(dir / name, "{\"half\": ");
    }
    std::vector<std::string> all = leftovers;
    all.insert(all.end(), others.begin(), others.end());
    all.insert(all.end(), {"Game.json.lock"});
    std::sort(all.begin(), all.end());
    {
        // A second copy leaves them: the copy that holds the lock may be saving.
        OtherCopy first(store());
        ASSERT_TRUE(first.holdsTheLock());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(SharedObject::getLocal("Game"));
        testing::internal::GetCapturedStderr();
        // While another copy holds the lock, opening removes nothing.
        EXPECT_EQ(filesIn(dir), all);
    }
    testing::internal::CaptureStderr();
    // Now holding the lock, the open removes the two leftovers and says why.
    EXPECT_TRUE(SharedObject::getLocal("Game"));
    const std::string log = testing::internal::GetCapturedStderr();
    std::vector<std::string> kept = others;
    kept.push_back("Game.json.lock");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(filesIn(dir), kept);
    EXPECT_NE(log.find("left by a copy killed while saving"), std::string::npos) << log;
}

TEST_F(SharedObjectTest, AStoreLargerThanCanBeReadBackIsNotWritten) {
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    // With the quotes and the rest of the object, the text would exceed MAX_BYTES, so it could not
    // be read back.
    opened->data["notes"] = std::string(SharedObject::MAX_BYTES, 'n');
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opened->flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("more than a store may hold"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(store()));
    opened->data["notes"] = "short";
    // Shorter data saves again.
    EXPECT_TRUE(opened->flush());
}

}  // namespace

namespace {

TEST_F(SharedObjectTest, AStoreInAFolderThatTakesNoNewFileIsReadAndNeverWritten) {
    writeFile(store(), "{\"level\": 30}");
    for (const int error : {EROFS, ENOSPC, EACCES}) {
        SCOPED_TRACE(error);
        // The lambda's returned string comes back as child.output. refuseNewFiles makes new files
        // fail with each error in turn.
        const BoundedChild child = BoundedChild::run([this, error] {
            // A capture would leave its file behind: the child's lines go nowhere instead, into
            // the read end of a pipe, which takes no write.
            int ends[2];
            if (::pipe(ends) != 0 || ::dup2(ends[0], STDERR_FILENO) < 0)
                return std::string("no pipe");
            if (!refuseNewFiles(error)) return std::string("no filter");
            auto opened = SharedObject::getLocal("Game");
            if (!opened) return std::string("no store");
            opened->data["level"] = 31;
            std::string why;
            const bool saved = opened->flush(&why);
            return opened->data.dump() + " writable=" + std::to_string(opened->writable()) +
                   " saved=" + std::to_string(saved) + " why=" + why +
                   " folder=" + opened->folderFailure();
        });
        ASSERT_TRUE(child.finished);
        // The store is read and changed in memory, yet neither saved nor locked; folderFailure
        // names the folder and the error.
        EXPECT_EQ(child.output,
                  "{\"level\":31} writable=0 saved=0 why=its folder takes no new "
                  "file folder=" +
                      dir.string() + ": " + std::strerror(error));
        EXPECT_EQ(readFile(store()), "{\"level\": 30}");
        // No lock file appears, since none could be made.
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Game.json"});
    }
}

TEST_F(SharedObjectTest, AStoreThatIsALinkIsSavedWhereTheLinkLeads) {
    const fs::path elsewhere = dir / "synced";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "Game.json";
    writeFile(target, "{\"level\": 30}");
    // A leftover of a copy killed while saving through the link.
    const fs::path leftover = target.string() + ".tmp-" + std::to_string(endedProcess()) + "-1";
    writeFile(leftover, "{\"half\": ");
    // A relative link is read from the link's own folder, so synced/Game.json leads to target.
    fs::create_symlink(fs::path("synced") / "Game.json", store());
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->data["level"], 30);
    for (const int level : {31, 32}) {
        opened->data["level"] = level;
        ASSERT_TRUE(opened->flush());
        // Each save replaces the target's text, while the link itself stays.
        EXPECT_EQ(readFile(target), "{\"level\":" + std::to_string(level) + "}");
    }
    EXPECT_TRUE(fs::is_symlink(store()));
    // The lock lies beside the file written, where every path to it meets it.
    EXPECT_EQ(filesIn(elsewhere), (std::vector<std::string>{"Game.json", "Game.json.lock"}));
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Game.json", "synced"}));

    // A link that has come to lead to another file is not saved through: another copy may
    // hold that file's lock. Led back, it saves again.
    const fs::path other = elsewhere / "Other.json";
    writeFile(other, "{\"level\": 5}");
    fs::remove(store());
    // Repointed to another file after the lock was taken on target.
    fs::create_symlink(other, store());
    opened->data["level"] = 33;
    testing::internal::CaptureStderr();
    std::string why;
    EXPECT_FALSE(opened->flush(&why));
    testing::internal::GetCapturedStderr();
    // The reason names both the file the link now leads to and the file that was locked.
    EXPECT_EQ(why, "it now leads to " + other.string() + ", not to " + target.string() +
                       " that this copy locked");
    EXPECT_EQ(readFile(other), "{\"level\": 5}");
    EXPECT_EQ(readFile(target), "{\"level\":32}");
    fs::remove(store());
    // Led back to the locked target, the next save writes the level that was refused before.
    fs::create_symlink(fs::path("synced") / "Game.json", store());
    ASSERT_TRUE(opened->flush());
    EXPECT_EQ(readFile(target), "{\"level\":33}");

    // A link that has come to lead round in a circle is not replaced: the save fails.
    fs::remove(store());
    // A link named Game.json that leads to Game.json in its own folder leads to itself.
    fs::create_symlink("Game.json", store());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opened->flush(&why));
    testing::internal::GetCapturedStderr();
    // The save fails with the loop error for the store's path, and the link is not replaced by a
    // file.
    EXPECT_EQ(why, store().string() + ": " + std::strerror(ELOOP));
    EXPECT_TRUE(fs::is_symlink(store()));
}

TEST_F(SharedObjectTest, TwoHomesWhoseStoresLinkToOneFileNeverBothSaveIt) {
    const fs::path shared = dir / "shared" / "Game.json";
    fs::create_directories(shared.parent_path());
    fs::create_directories(dir / "relay");
    // Beside the second home: a link on the way to the shared file.
    fs::create_symlink("../shared/Game.json", dir / "relay" / "Game.json");
    // All four links lead to shared: absolute, relative from a second-* folder, through relay, and
    // through hop, which each second-* folder gets below and which leads to relay's link.
    const struct {
        const char* what;
        fs::path link;
    } links[] = {
        {"an absolute link", shared},
        {"a relative link", "../shared/Game.json"},
        {"a chain of relative links", "../relay/Game.json"},
        {"a chain through a link beside it", "hop"},
    };
    int home = 0;
    for (const auto& c : links) {
        SCOPED_TRACE(c.what);
        writeFile(shared, "{\"level\": 30}");
        // Fresh numbered folders for each case, so links from earlier cases do not get in the way.
        const fs::path first = dir / ("first-" + std::to_string(++home));
        const fs::path second = dir / ("second-" + std::to_string(home));
        fs::create_directories(first);
        fs::create_directories(second);
        fs::create_symlink(shared, first / "Game.json");
        fs::create_symlink(c.link, second / "Game.json");
        fs::create_symlink("../relay/Game.json", second / "hop");

        // The copy started from the first home holds the lock beside the shared file.
        SharedObject::setFolder(first.string());
        auto opened = SharedObject::getLocal("Game");
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->writable());
        // While this process holds the lock, another process cannot take it.
        EXPECT_FALSE(OtherCopy(shared).holdsTheLock());
        // Releases the lock so that OtherCopy can take it next.
        opened.reset();

        // The copy started from the second home meets that lock as another copy's.
        const OtherCopy firstCopy(shared);
        ASSERT_TRUE(firstCopy.holdsTheLock());
        SharedObject::setFolder(second.string());
        testing::internal::CaptureStderr();
        auto secondCopy = SharedObject::getLocal("Game");
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(secondCopy);
        // Not a lock failure: the lock exists and is held.
        EXPECT_NE(log.find("in use by another copy"), std::string::npos) << log;
        EXPECT_FALSE(secondCopy->writable());
        EXPECT_TRUE(secondCopy->lockFailure().empty());
        EXPECT_EQ(secondCopy->data["level"], 30);
        secondCopy->data["level"] = 31;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(secondCopy->flush());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(readFile(shared), "{\"level\": 30}");
        // The lock is sought beside shared, never beside the second home's link.
        EXPECT_FALSE(fs::exists(second / "Game.json.lock"));
    }
}

TEST_F(SharedObjectTest, ALinkThatLeadsToNoFileOrRoundInACircleOpensAsBefore) {
    // Leading to no file yet: the store starts empty and its first save makes the file there.
    const fs::path target = dir / "synced" / "Game.json";
    fs::create_directories(target.parent_path());
    fs::create_symlink(fs::path("synced") / "Game.json", store());
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->writable());
    // Nothing was read yet, but the store is writable.
    EXPECT_FALSE(opened->readFromDisk());
    opened->data["level"] = 1;
    ASSERT_TRUE(opened->flush());
    EXPECT_EQ(readFile(target), "{\"level\":1}");
    EXPECT_TRUE(fs::is_symlink(store()));
    // The lock is made beside the target, not beside the link.
    EXPECT_EQ(filesIn(target.parent_path()),
              (std::vector<std::string>{"Game.json", "Game.json.lock"}));
    opened.reset();

    // Round in a circle: nothing to read, the store cannot be used, and nothing is made beside
    // the link.
    fs::remove(store());
    fs::create_symlink("Game.json", store());
    testing::internal::CaptureStderr();
    std::string why;
    EXPECT_EQ(SharedObject::getLocal("Game", &why), nullptr);
    testing::internal::GetCapturedStderr();
    // The reason given is that the store cannot be read.
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Game.json", "synced"}));
    EXPECT_TRUE(fs::is_symlink(store()));
}

TEST_F(SharedObjectTest, AStoreLeadingToWhatCannotBeAStoreLeavesNothingBesideIt) {
    const fs::path elsewhere = dir / "elsewhere";
    const fs::path target = elsewhere / "Game.json";
    // Damaged copies are named beside the store's link, in dir.
    const auto damagedCopy = [this](int n) {
        return dir / ("Game.json.damaged-" + std::to_string(n));
    };
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* reason;
        // Refused before its lock is taken, no lock is made beside it even for a moment.
        bool refusedUnlocked;
    } cases[] = {
        {"a folder", [&] { return fs::create_directory(target); }, "it is a folder", true},
        {"a pipe", [&] { return ::mkfifo(target.c_str(), 0644) == 0; }, "it is a pipe", true},
        // Only the superuser may make a device node: a zero device, which reads without end.
        {"a device",
         [&] {
             // Only the superuser can make a device node, so for anyone else this case is skipped.
             return ::geteuid() == 0 && ::mknod(target.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
         },
         "it is a device", true},
        {"an oversized file",
         [&] {
             writeFile(target, "{");
             // Grows the file to one byte more than MAX_BYTES.
             fs::resize_file(target, SharedObject::MAX_BYTES + 1);
             return true;
         },
         "bytes, more than", true},
        // Refused only once locked: damaged, with no name left to set it aside under.
        {"a damaged file that cannot be set aside",
         [&] {
             writeFile(target, "{");
             // Fills every damaged-copy name that DamagedFile allows, leaving the damaged store
             // nowhere to go.
             for (int n = 1; n <= platform::DamagedFile::MAX_COPIES; ++n)
                 writeFile(damagedCopy(n), "");
             return true;
         },
         "too many damaged copies already", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(elsewhere);
        // Skips with a note when the thing cannot be made, such as a device without the superuser.
        if (!c.make()) {
            std::cout << "skipped " << c.what << ": this user cannot make it\n";
            fs::remove_all(elsewhere);
            continue;
        }
        const fs::file_type made = fs::symlink_status(target).type();
        fs::create_symlink(target, store());
        // Set after the link is made, so any name that getLocal makes or removes in elsewhere
        // moves the time to now.
        ASSERT_TRUE(setLongAgo(elsewhere)) << std::strerror(errno);
        testing::internal::CaptureStderr();
        std::string why;
        EXPECT_EQ(SharedObject::getLocal("Game", &why), nullptr);
        testing::internal::GetCapturedStderr();
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(fs::symlink_status(target).type(), made);
        EXPECT_EQ(filesIn(elsewhere), std::vector<std::string>{"Game.json"});
        // Only cases refused before locking must leave the folder's time untouched. The damaged
        // case is refused after taking its lock, which may make or remove a name.
        if (c.refusedUnlocked) {
            EXPECT_TRUE(untouchedSinceLongAgo(elsewhere)) << "a name was made or removed beside it";
        }
        // No lock appears beside the link either.
        EXPECT_FALSE(fs::exists(dir / "Game.json.lock"));
        fs::remove_all(elsewhere);
        fs::remove(store());
        for (int n = 1; n <= platform::DamagedFile::MAX_COPIES; ++n)
            fs::remove(damagedCopy(n));
    }
}

TEST_F(SharedObjectTest, AHomeThatIsNotAnAbsolutePathGivesWayToTheUserRecord) {
    const char* oldHome = getenv("HOME");
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string recordHome = (dir / "record").string();
    const struct {
        std::optional<std::string> home;
        std::string record;
        // Where the folder starts; empty when there is none.
        std::string folderStart;
        std::string why;
    } cases[] = {
        {"relative/home", recordHome, recordHome + "/.local/share/", ""},
        {"", recordHome, recordHome + "/.local/share/", ""},
        {std::nullopt, recordHome, recordHome + "/.local/share/", ""},
        {"relative/home", "", "",
         "HOME \"relative/home\" is not an absolute path and the system's user record gives no "
         "home"},
        {std::nullopt, "", "", "HOME is not set and the system's user record gives no home"},
    };
    // XDG_DATA_HOME is unset, so only HOME and the user record decide.
    unsetenv("XDG_DATA_HOME");
    SharedObject::setFolder("");
    const fs::path workingFolder = fs::current_path();
    fs::create_directories(dir / "work");
    fs::current_path(dir / "work");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home.value_or("(unset)") + " " + c.record);
        if (c.home) {
            setenv("HOME", c.home->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        // Each case supplies its own user-record home; an empty value means the record gives none.
        SharedObject::setUserRecordHome([&c] { return c.record; });
        testing::internal::CaptureStderr();
        std::string why;
        // When folder() gives no folder, it reports the reason through why.
        const std::string folder = SharedObject::folder(&why);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder.rfind(c.folderStart, 0), 0u) << folder;
        EXPECT_EQ(folder.empty(), c.folderStart.empty()) << folder;
        EXPECT_EQ(why, c.why);
        // A folder that is given is made on the spot; when none is given, nothing is expected to
        // exist.
        EXPECT_EQ(fs::is_directory(folder), !folder.empty()) << folder;
    }
    // nullptr puts back the real user record.
    SharedObject::setUserRecordHome(nullptr);
    fs::current_path(workingFolder);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    EXPECT_TRUE(filesIn(dir / "work").empty());
}

TEST(UserRecordHome, IsTheHomeOfTheRunningUsersRecord) {
    // The expected value is the record's home only when that is an absolute path, and empty
    // otherwise.
    const passwd* record = ::getpwuid(::getuid());
    const std::string expected = record && record->pw_dir && record->pw_dir[0] == '/'
                                     ? std::string(record->pw_dir)
                                     : std::string();
    EXPECT_EQ(platform::userRecordHome(), expected);
}

}  // namespace
