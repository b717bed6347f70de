/*
 * Runs the chapter title scene. start either switches to the "chapterintro" mode or, with the
 * showStory setting off, goes straight to the chapter's first level. Each activation rebuilds the
 * 3-D scene from chapterNum, then a fly-through tweens distance through setDistance for ZOOM_TIME
 * seconds and calls endCutscene; Escape can call endCutscene early. While the scene plays, tick
 * uses the spare frames to cut story cards and character sheets ahead of the level. The static
 * start and goToGame read chapterNum from the one shared instance that the mode callbacks also
 * use.
 */
#include "levels/ModeChapterIntro.h"

#include <string>

#include "app/GameScreens.h"
#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "effects/FlyThrough.h"
#include "effects/ThreeDeeScene.h"
#include "framework/App.h"
#include "framework/Audio.h"
#include "framework/Settings.h"
#include "framework/TextPicture.h"
#include "framework/Velm.h"
#include "levels/Levels.h"
#include "levels/StoryManager.h"
#include "platform/KeyCodes.h"
#include "platform/Tween.h"
#include "world/GameEntityPlayer.h"
#include "world/LookServices.h"

using namespace platform::keys;

namespace {

// Null when the app's level list is not a Levels, so every caller checks before indexing it.
const Levels* levelList() {
    return dynamic_cast<const Levels*>(WrenfoldApp::getInstance()->levels.get());
}

}  // namespace

const std::shared_ptr<ModeChapterIntro>& ModeChapterIntro::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance =
        new std::shared_ptr<ModeChapterIntro>(std::make_shared<ModeChapterIntro>());
    return *instance;
}

void ModeChapterIntro::start() {
    // The setting defaults to on, so a player who was never asked sees the scene.
    if (velm::Settings::getInstance().getBool("showStory", true)) {
        velm::App::getInstance().setMode("chapterintro");
    } else {
        goToGame();
    }
}

void ModeChapterIntro::goToGame() {
    // goToGame is static and runs without an instance, so chapterNum is read from the shared
    // screen.
    const auto& self = *getInstance();
    const Levels* levels = levelList();
    if (!levels || !self.validChapter()) {
        velm::Velm::log("No chapter " + std::to_string(self.chapterNum) + " to start");
        return;
    }
    // chapterNum counts from 1 and the list from 0, so chapter 2 starts at chapterStartLevel[1];
    // validChapter has already bounded the index.
    GameScreens::get().startGameAtLevel(levels->chapterStartLevel[self.chapterNum - 1]);
}

bool ModeChapterIntro::validChapter() const {
    const Levels* levels = levelList();
    // Both lists are checked because setup indexes chapterTitle and goToGame indexes
    // chapterStartLevel with the same number.
    return levels && chapterNum >= 1 &&
           chapterNum <= static_cast<int>(levels->chapterStartLevel.size()) &&
           chapterNum <= static_cast<int>(levels->chapterTitle.size());
}

void ModeChapterIntro::tick() {
    // The story cards come first, one tile a frame, until prepareCardFrame reports that all of
    // them are cut.
    if (StoryManager::getInstance()->prepareCardFrame()) return;
    // Character sheets are then prepared one a frame, from 0 up to and including VUZEVE, and
    // nothing more happens after the last one.
    if (charactersPrepared_ > GameEntityPlayer::VUZEVE) return;
    GameEntity::prepareFrames(GameEntityPlayer::sheetName(
        charactersPrepared_++, LookServices::get().charactersDressedUp()));
}

void ModeChapterIntro::keyPressed(int keyCode) {
    // Once the animation is stopped, endCutscene has already run, so a second Escape would start
    // the level twice.
    if (keyCode != KEY_ESCAPE || animationStopped) return;
    RemoteLog::write("Skipped intro", 2);
    endCutscene();
}

void ModeChapterIntro::endCutscene() {
    stopAnimation();
    goToGame();
}

void ModeChapterIntro::stopAnimation() {
    platform::Tween::stop(container.get());
    animationStopped = true;
}

void ModeChapterIntro::setDistance(double d) {
    distance_ = d;
    if (!container) return;
    // The camera keeps x and y fixed and moves only in depth. With d = INITIAL_DISTANCE, cz is 0;
    // at the tween's end d = 5500, so cz is 1500.
    container->cx = 640;
    container->cy = CAMERA_Y;
    container->cz = INITIAL_DISTANCE - d;
    container->update();
}

std::shared_ptr<platform::TextField> ModeChapterIntro::titleField(const std::string& text,
                                                                  double size, uint32_t colour) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = size;
    format.color = colour;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setText(text);
    // The box is 10 px larger than the measured text in each direction, which leaves a margin
    // around the picture drawn from it.
    field->setBoxWidth(field->textWidth() + 10);
    field->setBoxHeight(field->textHeight() + 10);
    return field;
}

void ModeChapterIntro::setup() {
    // The previous showing's scene is removed before a new one replaces it, so scenes never stack.
    if (container) removeChild(container.get());
    container = std::make_shared<ThreeDeeScene>(640, CAMERA_Y, 0);
    addChild(container);
    // The texts are cleared first, so an invalid chapter leaves no texts from an earlier showing.
    tfChapter.reset();
    tfChapterTitle.reset();
    tfChapterBitmap.reset();
    tfChapterTitleBitmap.reset();
    if (!validChapter()) {
        velm::Velm::log("No chapter " + std::to_string(chapterNum) + " to introduce");
        return;
    }
    tfChapter = titleField("Chapter " + std::to_string(chapterNum), 150, 0x6C99B7);
    tfChapterBitmap = std::make_shared<platform::Bitmap>(velm::textPicture(*tfChapter),
                                                         platform::PixelSnapping::AUTO, true);
    container->addBitmapLayer(tfChapterBitmap, 640, 0, INITIAL_DISTANCE, INITIAL_DISTANCE,
                              tfChapterBitmap->bitmapData()->width());

    tfChapterTitle = titleField(levelList()->chapterTitle[chapterNum - 1], 60, 0xA98951);
    tfChapterTitleBitmap = std::make_shared<platform::Bitmap>(velm::textPicture(*tfChapterTitle),
                                                              platform::PixelSnapping::AUTO, true);
    // The title lies 2500 closer than "Chapter N", at depth 4500 against 7000.
    const double titleDepth = INITIAL_DISTANCE - 2500;
    container->addBitmapLayer(tfChapterTitleBitmap, 640, 640, titleDepth, titleDepth,
                              tfChapterTitleBitmap->bitmapData()->width());
}

void ModeChapterIntro::activated() {
    // Each showing builds its own scene, so a second chapter never shows the first one's texts.
    setup();
    // An empty name is passed, so no track is chosen for the scene.
    velm::Audio::getInstance().playMusic("");
    // A timer or fade left from an earlier showing must not act on this one.
    stopAnimation();
    // stopAnimation sets the flag, so it is cleared again to let Escape work during this showing.
    animationStopped = false;
    // The scene starts with the camera at cz 0, the same state the fly-through tweens away from.
    setDistance(INITIAL_DISTANCE);

    const auto& self = getInstance();
    startFlyThrough(
        container,
        platform::prop(self, &ModeChapterIntro::distance, &ModeChapterIntro::setDistance,
                       INITIAL_DISTANCE - ZOOM_DISTANCE),
        ZOOM_TIME, [this] { endCutscene(); });
}
