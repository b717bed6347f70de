#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/GameScreens.h"
#include "app/OlderProgressFile.h"
#include "app/WrenfoldApp.h"
#include "framework/Audio.h"
#include "framework/Notices.h"
#include "framework/Settings.h"
#include "framework/Velm.h"
#include "platform/DamagedFile.h"
#include "platform/JsonReader.h"
#include "platform/SharedObject.h"
#include "platform/ShownText.h"
#include "platform/System.h"

namespace {

using velm::Velm;

constexpr int GOLD = 3;
constexpr int BONUS_CHAPTER = 3;
// Beside the store: "<store>.before-import-<n>".
constexpr const char* PROGRESS_REPLACED_KIND = "before-import";
constexpr const char* PROGRESS_REPLACED =
    "Progress from an older edition of the game was imported. The progress it replaced is kept "
    "at:";
constexpr const char* OLDER_FILE_DAMAGED =
    "Progress from an older edition of the game could not be read, so your progress stays as it "
    "was. The file is kept at:";
constexpr const char* OLDER_FILE_UNREADABLE =
    "Progress from an older edition of the game was not brought in, so your progress stays as "
    "it was. The file cannot be read and is left where it is:";
constexpr const char* OLDER_FILE_TOO_LARGE =
    "Progress from an older edition of the game was not brought in, so your progress stays as "
    "it was. Brought in, it would fill the settings file so that nothing more could be saved. "
    "The file is left where it is:";
constexpr const char* OLDER_FILE_NOT_A_FILE =
    "Progress from an older edition of the game was not brought in, so your progress stays as "
    "it was. The game reads it only from a plain file, never through a link, and what is there "
    "is left where it is:";
constexpr const char* OLDER_FILE_NOT_KEPT =
    "Progress from an older edition of the game was not brought in, so your progress stays as "
    "it was. Brought in, it would replace your progress, and a copy of that could not be kept "
    "first. The file is left where it is:";
constexpr const char* OLDER_FILE_NOT_IMPORTED =
    "Progress from an older edition of the game was found again. Progress from such a file was "
    "brought in before, and bringing this one in would replace what you have played since, so "
    "your progress stays as it is. The file is left where it is:";

// Notices the store keeps owed, under their key with the path each tells of, until the player has
// read them: a run cut off before then tells them again at the next start.
struct OwedNotice {
    const char* key;
    const char* text;
};
constexpr OwedNotice REPLACED_PROGRESS = {OlderProgressFile::UNTOLD_KEY, PROGRESS_REPLACED};
constexpr OwedNotice SET_ASIDE_AS_DAMAGED = {OlderProgressFile::DAMAGED_UNTOLD_KEY,
                                             OLDER_FILE_DAMAGED};

void tellOwed(const OwedNotice& notice, const std::string& path) {
    velm::Notices::getInstance().post({notice.text, path}, [key = notice.key, path] {
        velm::Settings& settings = velm::Settings::getInstance();
        // By then the key may owe another notice of its kind.
        if (settings.getString(key, "") == path) settings.remove(key);
    });
}

// Tells the player of an older progress file that stays where it is, once for each file: the
// store remembers the stamp of the last one whose notice they have read, so a run cut off before
// they read it, or one whose saves fail, tells again at the next start. A copy that does not save
// could not remember it, and leaves the telling to the copy that saves.
void tellOfOlderFileOnce(const std::filesystem::path& path, std::vector<std::string> lines) {
    velm::Settings& settings = velm::Settings::getInstance();
    const std::string stamp = OlderProgressFile::stamp(path);
    if (!settings.savesToDisk() || settings.getString(OlderProgressFile::TOLD_KEY, "") == stamp) {
        return;
    }
    velm::Notices::getInstance().post(std::move(lines), [stamp] {
        velm::Settings::getInstance().set(OlderProgressFile::TOLD_KEY, stamp);
    });
}

// The size of the store once progress is imported, with what the import marks beside it.
std::size_t storeBytesAfterImport(velm::Settings::Value progress, const std::string& digest) {
    progress[WrenfoldApp::PROGRESS_IMPORTED_KEY] = true;
    progress[OlderProgressFile::IMPORTED_DIGEST_KEY] = digest;
    return platform::SharedObject::textOf(progress).size();
}

}  // namespace

int WrenfoldApp::getLevelStatus(int level) const {
    if (level < 0 || level >= static_cast<int>(levelStatus.size())) return 0;
    return levelStatus[static_cast<size_t>(level)];
}

void WrenfoldApp::setLevelStatus(int level, int status) {
    if (level < 0) return;
    const int old = getLevelStatus(level);
    if (status <= old) return;
    if (static_cast<size_t>(level) >= levelStatus.size()) {
        levelStatus.resize(static_cast<size_t>(level) + 1, 0);
    }
    levelStatus[static_cast<size_t>(level)] = status;
    GameScreens& screens = GameScreens::get();
    if (!screens.editMode() && !screens.isTestingLevel()) screens.gainKarmaPoints(status - old);
    checkCompletionStatus();
    saveLevelSettings();
}

void WrenfoldApp::checkCompletionStatus() {
    const int total = levels ? levels->numberOfLevels() : 0;
    const int story = total - (levels ? levels->chapterLength(BONUS_CHAPTER) : 0);
    if (static_cast<int>(levelStatus.size()) < story) return;
    int minStory = GOLD;
    int minAll = GOLD;
    for (int level = 0; level < total; ++level) {
        const int status = getLevelStatus(level);
        if (level < story) minStory = std::min(minStory, status);
        minAll = std::min(minAll, status);
    }
    GameScreens& screens = GameScreens::get();
    if (minStory >= 1) screens.fireTrophyEvent("COMPLETE_GAME");
    if (minStory >= 2) screens.fireTrophyEvent("ALL_LEVELS_SILVER");
    if (minAll >= GOLD) screens.fireTrophyEvent("ALL_LEVELS_GOLD");
}

void WrenfoldApp::resetLevelProgress() {
    levelStatus.clear();
    saveLevelSettings();
}

void WrenfoldApp::saveLevelSettings() {
    velm::Settings::getInstance().set("levelStatus", levelStatus);
}

void WrenfoldApp::resetSessionCount() {
    velm::Settings::getInstance().set("sessionNumber", 0);
}

void WrenfoldApp::readLevelStatusFromSettings() {
    const velm::Settings::Value data =
        velm::Settings::getInstance().get("levelStatus", velm::Settings::Value::array());
    levelStatus.clear();
    if (!data.is_array()) {
        Velm::log("Stored level statuses are not a list; starting with none");
        return;
    }
    bool strange = false;
    for (const velm::Settings::Value& element : data) {
        // Whatever is not a status from 0 to 3 counts as not solved.
        const double status = element.is_number() ? element.get<double>() : -1;
        const bool valid = status >= 0 && status <= GOLD;
        strange = strange || (!valid && !element.is_null());
        levelStatus.push_back(valid ? static_cast<int>(status) : 0);
    }
    if (strange) Velm::log("Stored level statuses hold values other than 0 to 3; taken as 0");
}

std::string WrenfoldApp::exportProgressData() {
    const std::string json = velm::Settings::getInstance().exportJson();
    platform::traceLine("EXPORT PROGRESS: " + platform::ShownText::traced(json));
    return json;
}

bool WrenfoldApp::importProgressData(const std::string& json) {
    return importProgress(json, velm::Settings::Value::object());
}

bool WrenfoldApp::importProgress(const std::string& json, const velm::Settings::Value& marks) {
    platform::traceLine("IMPORT PROGRESS: " + platform::ShownText::traced(json));
    velm::Settings& settings = velm::Settings::getInstance();
    std::string why;
    if (!settings.importJson(json, &why, marks)) {
        Velm::log("Progress data not imported: " + why);
        return false;
    }
    readLevelStatusFromSettings();
    GameScreens& screens = GameScreens::get();
    screens.updateMenuOpts();
    setFullscreen(settings.getBool("fullscreen", false));
    setVolumeFromSettings();
    screens.initKarma();
    velm::Audio::getInstance().setSfxMusicFromSettings();
    return true;
}

void WrenfoldApp::importOlderProgressFile() {
    for (const OwedNotice& owed : {REPLACED_PROGRESS, SET_ASIDE_AS_DAMAGED}) {
        const std::string where = velm::Settings::getInstance().getString(owed.key, "");
        if (!where.empty()) tellOwed(owed, where);
    }
    const std::optional<std::filesystem::path> path = OlderProgressFile::locate();
    if (!path) {
        Velm::log("No APPDATA folder, so no progress data to look for");
        return;
    }
    Velm::log("Looking for progress data " + path->string());
    std::string what;
    switch (OlderProgressFile::find(*path, what)) {
        case OlderProgressFile::Found::NONE:
            return;
        case OlderProgressFile::Found::NOT_A_FILE:
            Velm::log("Progress data is not a regular file (" + what + "); left alone");
            tellOfOlderFileOnce(*path, {OLDER_FILE_NOT_A_FILE, path->string(), what});
            return;
        case OlderProgressFile::Found::REGULAR_FILE:
            break;
    }
    Velm::log("Progress data found, reading");
    std::string line;
    std::string digest;
    std::string why;
    switch (OlderProgressFile::readFirstLine(*path, line, digest, why)) {
        case OlderProgressFile::Read::UNREADABLE:
            Velm::log("Progress data cannot be read (" + why + "); left in place");
            tellOfOlderFileOnce(*path, {OLDER_FILE_UNREADABLE, path->string(), why});
            return;
        case OlderProgressFile::Read::EMPTY:
            Velm::log("Progress data file is empty; left in place");
            return;
        case OlderProgressFile::Read::LINE:
            break;
    }
    velm::Settings& settings = velm::Settings::getInstance();
    if (settings.getBool(PROGRESS_IMPORTED_KEY, false)) {
        // Importing again would wipe the progress made since. Only the file imported before,
        // which could not be deleted then, is deleted now.
        if (digest != settings.getString(OlderProgressFile::IMPORTED_DIGEST_KEY, "")) {
            Velm::log("Progress data left in place: progress data was imported before");
            tellOfOlderFileOnce(*path, {OLDER_FILE_NOT_IMPORTED, path->string()});
            return;
        }
    } else if (!importFromOlderFile(*path, line, digest)) {
        return;
    }
    Velm::log("Deleting progress data file");
    if (!OlderProgressFile::remove(*path, why)) {
        Velm::log("Progress data file cannot be deleted (" + why + "); it is not imported again");
    }
}

bool WrenfoldApp::importFromOlderFile(const std::filesystem::path& path, const std::string& line,
                                      const std::string& digest) {
    velm::Settings& settings = velm::Settings::getInstance();
    std::string why;
    if (!settings.savesToDisk()) {
        Velm::log("Progress data left in place: this copy does not save the settings");
        return false;
    }
    std::optional<velm::Settings::Value> parsed = platform::JsonReader::parse(line, why);
    if (!parsed || !parsed->is_object()) {
        setAsideOlderFile(path, parsed ? "not a JSON object" : why);
        return false;
    }
    constexpr std::size_t MOST =
        platform::SharedObject::MAX_BYTES - OlderProgressFile::ROOM_FOR_PLAY;
    const std::size_t bytes = storeBytesAfterImport(std::move(*parsed), digest);
    if (bytes > MOST) {
        why = "brought in, the settings would take " + std::to_string(bytes) +
              " bytes; no more than " + std::to_string(MOST) + " leave room to save play";
        Velm::log("Progress data left in place: " + why);
        tellOfOlderFileOnce(path, {OLDER_FILE_TOO_LARGE, path.string(), why});
        return false;
    }
    // What the import replaces is kept: the store may hold progress made since the older
    // edition wrote its file.
    std::optional<std::string> copy;
    if (settings.readFromDisk()) {
        copy = settings.keepCopy(PROGRESS_REPLACED_KIND, why);
        if (!copy) {
            Velm::log(
                "Progress data left in place: the progress it would replace could not be "
                "kept (" +
                why + ")");
            tellOfOlderFileOnce(path, {OLDER_FILE_NOT_KEPT, path.string(), why});
            return false;
        }
    }
    // The progress, the marks of its import and the telling still owed reach the disk in one
    // write, and the file is deleted only after it: a run cut off anywhere leaves either the
    // file to import or the import with the player still to be told of it.
    const velm::Settings::Value marks = {
        {PROGRESS_IMPORTED_KEY, true},
        {OlderProgressFile::IMPORTED_DIGEST_KEY, digest},
        {OlderProgressFile::UNTOLD_KEY, copy ? velm::Settings::Value(*copy) : nullptr}};
    if (!importProgress(line, marks)) {
        Velm::log("Progress data left in place");
        return false;
    }
    if (copy) tellOwed(REPLACED_PROGRESS, *copy);
    return true;
}

void WrenfoldApp::setAsideOlderFile(const std::filesystem::path& path, const std::string& reason) {
    std::string why;
    const std::optional<std::string> aside = platform::DamagedFile::setAside(path.string(), why);
    if (!aside) {
        Velm::log("Progress data is damaged (" + reason + ") and left in place: " + why);
        return;
    }
    Velm::log("Progress data is damaged (" + reason + "); moved it to " + *aside);
    // Once moved, the file is no longer where a later start looks: only the store can remember
    // that the player is still to be told where it went.
    velm::Settings::getInstance().set(SET_ASIDE_AS_DAMAGED.key, *aside);
    tellOwed(SET_ASIDE_AS_DAMAGED, *aside);
}
