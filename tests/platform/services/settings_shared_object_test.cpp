#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/SharedObject.h"

namespace fs = std::filesystem;
using platform::SharedObject;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SharedObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wf-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        SharedObject::setFolder(dir.string());
    }
    void TearDown() override {
        SharedObject::setFolder("");
        fs::remove_all(dir);
    }
    fs::path store() const { return dir / "Game.json"; }

    fs::path dir;
};

TEST_F(SharedObjectTest, FlushedDataIsReadBackByTheNextOpenAndLeavesNoTemporaryFile) {
    auto first = SharedObject::getLocal("Game");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->data.empty());
    first->data["level"] = 12;
    first->data["karma"] = {{"kp", 40}, {"trophies", {{"SOLVED_PUZZLE", 1}}}};
    ASSERT_TRUE(first->flush());
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Game.json"});

    auto second = SharedObject::getLocal("Game");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->data, first->data);
}

TEST_F(SharedObjectTest, DamagedStoreIsMovedAsideAndAFreshStoreSavesAgain) {
    const std::vector<std::string> damaged = {"{\"level\": 3", "[1, 2]", "42", "", "\"text\""};
    int copy = 0;
    for (const std::string& contents : damaged) {
        SCOPED_TRACE("contents: " + contents);
        writeFile(store(), contents);
        testing::internal::CaptureStderr();
        auto opened = SharedObject::getLocal("Game");
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened);
        ++copy;
        const fs::path aside = dir / ("Game.json.damaged-" + std::to_string(copy));
        EXPECT_NE(log.find("damaged"), std::string::npos) << log;
        EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
        EXPECT_TRUE(opened->data.empty());
        EXPECT_FALSE(fs::exists(store()));
        EXPECT_EQ(readFile(aside), contents);

        opened->data["saved"] = copy;
        ASSERT_TRUE(opened->flush());
        EXPECT_EQ(nlohmann::json::parse(readFile(store()))["saved"], copy);
        fs::remove(store());
    }
}

TEST_F(SharedObjectTest, FailedWriteIsReportedKeepsTheStoreAndLaterWritesSucceed) {
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    opened->data["level"] = 1;
    ASSERT_TRUE(opened->flush());
    const std::string before = readFile(store());

    // A folder where the temporary file must go makes the write fail midway.
    fs::create_directory(dir / "Game.json.tmp");
    opened->data["level"] = 2;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opened->flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);
    EXPECT_EQ(readFile(store()), before);

    fs::remove(dir / "Game.json.tmp");
    EXPECT_TRUE(opened->flush());
    EXPECT_EQ(nlohmann::json::parse(readFile(store()))["level"], 2);
}

TEST_F(SharedObjectTest, DataThatIsNoLongerAnObjectIsNotWritten) {
    auto opened = SharedObject::getLocal("Game");
    ASSERT_TRUE(opened);
    opened->data = nlohmann::json::array({1, 2});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opened->flush());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(store()));
}

TEST_F(SharedObjectTest, FolderThatCannotBeWrittenGivesNoStore) {
    writeFile(dir / "plain-file", "x");
    SharedObject::setFolder((dir / "plain-file" / "store").string());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SharedObject::getLocal("Game"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

TEST_F(SharedObjectTest, NamesThatWouldLeaveTheFolderAreRefused) {
    for (const std::string name : {"", ".", "..", "../Game", "sub/Game", "back\\slash"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(SharedObject::getLocal(name), nullptr);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(filesIn(dir).empty());
}

TEST_F(SharedObjectTest, DefaultFolderFollowsHomeForHeadlessRuns) {
    const char* oldHome = getenv("HOME");
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("HOME", dir.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    SharedObject::setFolder("");

    const std::string folder = SharedObject::folder();
    auto opened = SharedObject::getLocal("Game");

    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    EXPECT_EQ(folder.rfind(dir.string(), 0), 0u) << folder;
    EXPECT_NE(folder.find("wrenfold"), std::string::npos) << folder;
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->flush());
    EXPECT_TRUE(fs::exists(folder + "Game.json"));
}

}  // namespace
