/*
 * Plays story scenes as an overlay over the screen. init builds the black backdrop, the three
 * character cards, the speech balloon, the text and the Next and Skip buttons. initStory loads a
 * script and advance steps through it: directive lines set which cards stand where, and each
 * spoken line lights its speaker, mirrors the balloon and sets the text. When the script ends or
 * is skipped, dismissStory ends the scene once. The first time, it asks whether stories should be
 * shown; the answer is saved and the overlay is closed through exitStoryMode.
 */
#include "levels/StoryManager.h"

#include <array>

#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/Settings.h"
#include "framework/SpriteSheet.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "levels/StoryLine.h"
#include "widgets/ButtonText.h"
#include "widgets/DialogManager.h"

namespace {

constexpr double CENTRE_X = 640;
constexpr double BALLOON_Y = 270;
// Card slots are 450 px apart. The first lies 225 px left of centre, so two cards sit
// symmetrically at x 415 and 865.
constexpr double CARD_SPACING = 450;
constexpr double CARD_OFFSET = 225;
constexpr double CARD_CENTRE_Y = 440;
constexpr double TEXT_X = 390;
constexpr double TEXT_WIDTH = 500;
constexpr double TEXT_SIZE = 26;
constexpr double TEXT_LEADING = 4;
constexpr double TEXT_START_BOTTOM = 40;
// The last line of a spoken text ends here; longer texts grow upwards into the balloon.
constexpr double TEXT_BOTTOM = 170;
constexpr double LISTENER_ALPHA = 0.7;
constexpr uint32_t BUTTON_COLOR = 0x888888;
constexpr double BUTTON_Y = 705;

struct Card {
    const char* sheet;
    const char* name;
    int frames;
    // The sheet's cell (from 1) of each frame number (from 1).
    std::array<int, 16> cellOfFrame;
};

// Index 0, 1 and 2 here are the values charNum gives for "b", "i" and "m". cellOfFrame lets a
// frame number pick any cell of the sheet; only the first frames entries of each table are read.
const std::array<Card, 3> CARDS{{
    {"story/character-storycards-vud.jpg",
     "Vud",
     16,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"story/character-storycards-virovave.jpg",
     "Virovave",
     16,
     {1, 4, 3, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"story/character-storycards-vuzeve.jpg", "Vuzeve", 8, {2, 4, 5, 6, 7, 3, 1, 8}},
}};

std::string lowerAscii(const std::string& letter) {
    // Only a single ASCII capital is lowered; any other letter is returned unchanged and then
    // matches no character.
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z'
               ? std::string(1, static_cast<char>(letter[0] - 'A' + 'a'))
               : letter;
}

}  // namespace

const std::shared_ptr<StoryManager>& StoryManager::getInstance() {
    // Never destroyed: the one overlay lives as long as the program.
    static auto* instance = new std::shared_ptr<StoryManager>(std::make_shared<StoryManager>());
    return *instance;
}

StoryManager::StoryManager() = default;

int StoryManager::charNum(const std::string& letter) const {
    const std::string lower = lowerAscii(letter);
    if (lower == "b") return 0;
    if (lower == "i") return 1;
    if (lower == "m") return 2;
    return -1;
}

std::string StoryManager::charName(const std::string& letter) const {
    const int index = charNum(letter);
    return index < 0 ? "???" : CARDS[static_cast<size_t>(index)].name;
}

bool StoryManager::prepareCardFrame() {
    // A card is appended to charSprites only when all its frames are cut, so its size tells which
    // card is in progress.
    if (charSprites.size() >= CARDS.size()) return false;
    const Card& card = CARDS[charSprites.size()];
    const velm::SpriteSheet sheet(card.sheet, CARD_WIDTH, CARD_HEIGHT);
    // cardFramesCut_ holds the frames cut so far for that card, so its size is the next frame's
    // position in cellOfFrame.
    const int cell = card.cellOfFrame[cardFramesCut_.size()] - 1;
    cardFramesCut_.push_back(sheet.tile(cell % CARDS_PER_ROW, cell / CARDS_PER_ROW));
    // One tile is cut per call, and every call that cut one returns true. Cutting all three cards
    // takes 16 + 16 + 8 = 40 calls, and the 41st returns false.
    if (static_cast<int>(cardFramesCut_.size()) < card.frames) return true;
    auto animation = std::make_shared<velm::BitmapAnimation>(std::move(cardFramesCut_), card.name);
    cardFramesCut_.clear();
    charSprites.push_back(animation);
    addChild(animation);
    return true;
}

void StoryManager::init() {
    // init runs once; a second call would add a second set of children.
    if (inited) return;
    inited = true;

    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0, 0, 1280, 800);
    graphics().endFill();

    // Finishes whatever the chapter intro's ticks have not cut yet.
    while (prepareCardFrame()) {
    }

    balloon = std::make_shared<platform::Bitmap>(velm::Velm::getImage("balloon.png"),
                                                 platform::PixelSnapping::AUTO, true);
    balloon->setX(CENTRE_X - balloon->width() / 2);
    balloon->setY(BALLOON_Y - balloon->height() / 2);
    addChild(balloon);

    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = TEXT_SIZE * WrenfoldApp::komikaMultiplier;
    format.color = 0xFFFFFF;
    format.leading = TEXT_LEADING;
    boldFormat = format;
    boldFormat.font = WrenfoldApp::komikaBoldFont;

    tf = std::make_shared<platform::TextField>();
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setMultiline(true);
    tf->setBoxWidth(TEXT_WIDTH);
    tf->setAutoSize(platform::TextAutoSize::LEFT);
    tf->setWordWrap(true);
    tf->setX(TEXT_X);
    tf->setY(TEXT_START_BOTTOM - tf->textHeight());
    tf->setCacheAsBitmap(true);
    addChild(tf);

    // The button callbacks hold a weak pointer, so the overlay's own children never keep it alive.
    // shared_from_this needs the overlay to be owned by a shared_ptr, which getInstance provides.
    const std::weak_ptr<StoryManager> weak =
        std::static_pointer_cast<StoryManager>(shared_from_this());
    buttNext = std::make_shared<ButtonText>("Next (Space) >", 460, BUTTON_Y, false, BUTTON_COLOR);
    buttNext->onpress = [weak] {
        if (const auto story = weak.lock()) story->advance();
    };
    // Both buttons start invisible and appear only when initStory shows them.
    buttNext->setAlpha(0);
    addChild(buttNext);
    buttSkip = std::make_shared<ButtonText>("Skip (Esc) >>", 660, BUTTON_Y, false, BUTTON_COLOR);
    buttSkip->onpress = [weak] {
        if (const auto story = weak.lock()) story->dismissStory(true);
    };
    buttSkip->setAlpha(0);
    addChild(buttSkip);
}

void StoryManager::initStory(const std::vector<std::string>& lines) {
    storyObj = lines;
    for (const auto& card : charSprites)
        card->setFrame(0);
    currentLine = -1;
    storyDone = false;
    ended_ = false;
    advance();
    if (buttNext) buttNext->show();
    if (buttSkip) buttSkip->show();
}

void StoryManager::advance() {
    // After the scene has ended, extra Space or Next presses do nothing.
    if (storyDone || ended_) return;
    const int lines = static_cast<int>(storyObj.size());
    ++currentLine;
    while (currentLine < lines &&
           StoryLine::isDirective(storyObj[static_cast<size_t>(currentLine)])) {
        playDirective(storyObj[static_cast<size_t>(currentLine)]);
        ++currentLine;
    }
    // Reaching the end, whether through directives or spoken lines, ends the scene as read, not
    // skipped.
    if (currentLine >= lines) {
        dismissStory(false);
        return;
    }
    playDialogue(storyObj[static_cast<size_t>(currentLine)]);
}

void StoryManager::showFrame(int character, const std::string& token, bool speaker) {
    const StoryLine::Frame frame = StoryLine::frameOf(token);
    if (frame.kind == StoryLine::Frame::Kind::NONE) return;
    if (character < 0 || character >= static_cast<int>(charSprites.size())) return;
    velm::BitmapAnimation& card = *charSprites[static_cast<size_t>(character)];
    // Logs of a speaker's bad frame carry the character number, as in "2-9".
    const std::string who = speaker ? std::to_string(character) + "-" : "";
    if (frame.kind == StoryLine::Frame::Kind::NOT_A_NUMBER) {
        velm::Velm::log("Illegal char frame: " + who + frame.written);
    } else if (frame.index < 0 || frame.index >= card.numberOfFrames()) {
        velm::Velm::log("Illegal char frame: " + who + std::to_string(frame.index));
    } else {
        card.setFrame(frame.index);
    }
}

void StoryManager::playDirective(const std::string& line) {
    std::vector<int> onStage;
    for (const std::string& token : StoryLine::directiveTokens(line)) {
        const int character = charNum(StoryLine::letterOf(token));
        // Unknown letters are logged and left off the stage, so they take no slot.
        if (character < 0) {
            velm::Velm::log("Illegal char: " + token);
            continue;
        }
        onStage.push_back(character);
        showFrame(character, token, false);
    }
    setCharacters(onStage);
}

void StoryManager::playDialogue(const std::string& line) {
    const auto [speaker, text] = StoryLine::splitDialogue(line);
    const int speaking = charNum(StoryLine::letterOf(speaker));
    if (speaking >= 0) showFrame(speaking, speaker, true);

    // A speaker who is not on stage, or a line with no speaker, leaves every card at the
    // listener's 0.7 alpha.
    currentSpeaker = -1;
    for (size_t p = 0; p < characters.size(); ++p) {
        if (characters[p] == speaking) currentSpeaker = static_cast<int>(p);
        velm::BitmapAnimation& card = *charSprites[static_cast<size_t>(characters[p])];
        card.setAlpha(static_cast<int>(p) == currentSpeaker ? 1.0 : LISTENER_ALPHA);
        // The leftmost card is mirrored again here, matching setCharacters.
        card.setScaleX(p == 0 ? -1 : 1);
        card.setScaleY(1);
    }

    if (balloon) {
        // The balloon's tail points at the right-hand card; mirrored, at the left-hand one.
        const bool left = currentSpeaker == 0;
        balloon->setScaleX(left ? -1 : 1);
        balloon->setX(left ? CENTRE_X + balloon->width() / 2 : CENTRE_X - balloon->width() / 2);
    }
    if (!tf) return;
    tf->setText(StoryLine::shownText(WrenfoldApp::prepText(text)));
    // A NOBALLOON line still sets the text, then hides both the text and the balloon.
    const bool shown = text != StoryLine::NO_BALLOON;
    tf->setVisible(shown);
    if (balloon) balloon->setVisible(shown);
    // The text grows upwards: its last line always ends at y 170, whatever its length.
    tf->setY(TEXT_BOTTOM - tf->textHeight());
}

void StoryManager::setCharacters(const std::vector<int>& indices) {
    // Every card is hidden first, so cards left out of the directive disappear.
    for (const auto& card : charSprites)
        card->setAlpha(0);
    characters.clear();
    for (const int index : indices) {
        // Indices outside the cut cards are dropped, which keeps every entry of characters a valid
        // index into charSprites.
        if (index < 0 || index >= static_cast<int>(charSprites.size())) continue;
        characters.push_back(index);
    }
    for (size_t p = 0; p < characters.size(); ++p) {
        velm::BitmapAnimation& card = *charSprites[static_cast<size_t>(characters[p])];
        card.setAlpha(1);
        card.setScaleX(p == 0 ? -1 : 1);
        card.setScaleY(1);
        // The leftmost card is mirrored, so it reaches to the left of its x.
        const double slot = CENTRE_X + CARD_SPACING * static_cast<double>(p) - CARD_OFFSET;
        // The slot x is 640 + 450·p − 225, which gives 415 for p = 0 and 865 for p = 1.
        card.setX(p == 0 ? slot + card.height() / 2 : slot - card.height() / 2);
        card.setY(CARD_CENTRE_Y - card.width() / 2);
    }
}

bool StoryManager::dismissStory(bool skipped) {
    // A scene ends once, however many presses reach it.
    if (ended_) return false;
    ended_ = true;
    RemoteLog::write(skipped ? "Skipped story" : "Read story", 2);
    const bool asked = askShowStory();
    if (buttNext) buttNext->hide();
    if (buttSkip) buttSkip->hide();
    // True means the overlay may close now. False means the question dialog is open and
    // answerShowStory will close it.
    return asked;
}

void StoryManager::actionEscape() {
    // The overlay closes here only when no question is pending or the scene had already ended.
    if (dismissStory(true)) closeOverlay();
}

bool StoryManager::askShowStory() {
    // Once the question has been answered, it is never asked again, and the scene is simply marked
    // done.
    if (velm::Settings::getInstance().getBool("askedShowStory", false)) {
        storyDone = true;
        return true;
    }
    const std::weak_ptr<StoryManager> weak =
        std::static_pointer_cast<StoryManager>(shared_from_this());
    DialogManager::getInstance()->initDialog(
        *this, velm::Text::T(QUESTION),
        [weak](bool yes) {
            if (const auto story = weak.lock()) story->answerShowStory(yes);
        },
        true, ANSWERS);
    return false;
}

void StoryManager::answerShowStory(bool yes) {
    RemoteLog::write(std::string("Show story: ") + (yes ? "yes" : "no"));
    velm::Settings& settings = velm::Settings::getInstance();
    settings.set("showStory", yes);
    settings.set("askedShowStory", true);
    // storyDone stops advance after the answer, and the overlay then closes.
    storyDone = true;
    closeOverlay();
}

void StoryManager::closeOverlay() {
    // Nothing happens when no exit handler is set.
    if (exitStoryMode) exitStoryMode();
}
