/*
 * Rolls the credits: start queues Vuzeve's picture and the music with the asset loader, then shows
 * the loading screen if they are not ready yet. Once they load, the mode switches to "credits".
 * Each activation resets the run through restartCredits, and a per-frame listener drives
 * enterFrame. enterFrame brings in a new line each time the roll has risen one line step, raising
 * every field, creating and ticking Vuzeve's speech, and calling terminate once the end marker is
 * high enough. Marker lines in the text ("@", "!" and a leading "!") switch to small text, move
 * Vuzeve and mark the end.
 */
#include "levels/ModeCredits.h"

#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "levels/CreditsText.h"
#include "levels/VuzeveSpeech.h"
#include "platform/Event.h"
#include "platform/KeyCodes.h"
#include "platform/Tween.h"
#include "world/WorldRandom.h"

using namespace platform::keys;

namespace {

constexpr uint32_t BOLD_COLOUR = 0x6B9DB8;
constexpr uint32_t NORMAL_COLOUR = 0xA08244;
constexpr double CANVAS_HEIGHT = 800;

// The colour is white here because addLine sets each line's real colour after choosing the format.
platform::TextFormat creditsFormat(double size, bool bold) {
    platform::TextFormat format;
    format.font = WrenfoldApp::handFont;
    format.size = size;
    format.bold = bold;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::CENTER;
    return format;
}

}  // namespace

const std::shared_ptr<ModeCredits>& ModeCredits::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeCredits>(std::make_shared<ModeCredits>());
    return *instance;
}

void ModeCredits::start() {
    auto& assets = velm::AssetManager::getInstance();
    // The handler is set before assets are added, so the switch to credits happens when the loader
    // finishes.
    assets.loadingCompleteHandler = [] { velm::App::getInstance().setMode("credits"); };
    assets.addPriorityAssets({"character-vuzeve.png", "pastevents.mp3"});
    // The title menu after the credits of a finished game shows the pair together.
    if (GameScreens::get().hasTrophy("COMPLETE_GAME")) assets.addAsset("character-kiss.png");
    // When everything is already loaded, the loading screen is skipped.
    if (assets.getFractionLoaded() < 1) velm::App::getInstance().setMode("loading");
}

void ModeCredits::keyPressed(int keyCode) {
    if (keyCode == KEY_ESCAPE) velm::App::getInstance().setMode("menu");
}

void ModeCredits::activated() {
    frameListener_ =
        addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { enterFrame(); });
    restartCredits();
    velm::Audio::getInstance().playMusic(showVuzeve ? "pastevents.mp3" : "");
}

void ModeCredits::deactivated() {
    removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void ModeCredits::setup() {
    // restartCredits runs here before the fields exist, so its loop clears nothing and it only
    // resets counters; activated runs it again.
    restartCredits();
    formatNormal = creditsFormat(32, false);
    formatBold = creditsFormat(32, true);
    formatNormalSmall = creditsFormat(24, false);
    formatBoldSmall = creditsFormat(24, true);
    roll = std::make_shared<platform::Sprite>();
    textFields.clear();
    // The 34 fields are reused round-robin by addLine. One 50 px line step apart, they cover 1700
    // px, which is more than the 800 px canvas.
    for (int i = 0; i < NUM_LINES_ON_SCREEN; ++i) {
        auto field = std::make_shared<platform::TextField>();
        field->setDefaultTextFormat(formatNormal);
        field->setSelectable(false);
        field->setX(creditsX);
        field->setY(PIXELS_PER_LINE * i);
        field->setBoxWidth(700);
        field->setCacheAsBitmap(true);
        textFields.push_back(field);
        roll->addChild(field);
    }
    addChild(roll);
}

void ModeCredits::initCreditsText() {
    // One of two credit texts is chosen at random on each run.
    credits = creditsText(WorldRandom::next() < 0.5);
}

void ModeCredits::stopRunTweens() {
    platform::Tween::stop(this);
    if (roll) platform::Tween::stop(roll.get());
    if (vuzeveSpeech) platform::Tween::stop(vuzeveSpeech.get());
}

void ModeCredits::restartCredits() {
    // An earlier run's fade must not send the player to the menu in the middle of this one.
    stopRunTweens();
    setAlpha(1);
    showVuzeve =
        velm::App::getInstance().debugMode() || GameScreens::get().hasTrophy("COMPLETE_GAME");
    initCreditsText();
    scroll = 0;
    scrollPosLastLine = 0;
    terminatorAtPos = -1;
    // With Vuzeve on screen, the roll takes the right-hand column and leaves the left side to him.
    creditsX = showVuzeve ? 580 : 290;
    nextLine = 0;
    nextTextFieldIndex = 0;
    creditsTerminated = false;
    smallText = false;
    for (const auto& field : textFields)
        field->setText("");
    if (roll) roll->setAlpha(1);
    if (vuzeveSpeech) removeChild(vuzeveSpeech.get());
    vuzeveSpeech.reset();
}

void ModeCredits::enterFrame() {
    // The step between lines is 50 px, or 30 px in small text. At 1.5 px a frame, a new line comes
    // about every 34 frames, or every 20 frames in small text.
    const double step = smallText ? PIXELS_PER_LINE * 0.6 : PIXELS_PER_LINE;
    // At most one line is added per frame; with rise 1.5 below 30, one per frame is always enough.
    if (scroll - scrollPosLastLine >= step) {
        scrollPosLastLine += step;
        addLine();
    }
    const double rise = TEXT_ROLL_SPEED_FACTOR * SPEED;
    for (const auto& field : textFields)
        field->setY(field->y() - rise);
    scroll += rise;

    // With Vuzeve the roll also waits for his farewell: the game's last words are his.
    const bool speechOver = !showVuzeve || (vuzeveSpeech && vuzeveSpeech->finished());
    // terminatorAtPos is the scroll value when the end marker entered at y 800. After 600 more
    // pixels of scroll, the marker is near y 200 and the fade begins. creditsTerminated keeps this
    // from firing on every later frame.
    if (!creditsTerminated && terminatorAtPos >= 0 &&
        scroll > terminatorAtPos + CANVAS_HEIGHT - 200 && speechOver) {
        terminate();
    }

    if (!showVuzeve) return;
    // The speech is made on the first frame of a run, invisible, and fades in over 3 s after 14 /
    // 1.5 ≈ 9.3 s.
    if (!vuzeveSpeech) {
        vuzeveSpeech = VuzeveSpeech::create();
        vuzeveSpeech->setX(320);
        vuzeveSpeech->setY(350);
        vuzeveSpeech->setAlpha(0);
        addChild(vuzeveSpeech);
        // The lambda holds its own copy of the pointer, so it fades the speech of the run that
        // created it.
        const auto speech = vuzeveSpeech;
        platform::Tween::delayedCall(this, 14.0 / SPEED, [speech] {
            platform::Tween::to(speech, 3.0, {platform::alphaTo(speech, 1.0)});
        });
    }
    vuzeveSpeech->tick();
}

void ModeCredits::terminate() {
    creditsTerminated = true;
    const auto& self = getInstance();
    platform::TweenOptions fade;
    // After the menu takes over, alpha and the flag are restored half a second later, so the next
    // showing starts visible.
    fade.onComplete = [this] {
        velm::App::getInstance().setMode("menu");
        platform::Tween::delayedCall(this, 0.5, [this] {
            setAlpha(1);
            creditsTerminated = false;
        });
    };
    // The fade goes to 0.01, not 0.
    platform::Tween::to(self, 2.0, {platform::alphaTo(self, 0.01)}, fade);
}

void ModeCredits::addLine() {
    // Past the end of the text, no more lines enter, but the roll keeps rising.
    if (nextLine >= static_cast<int>(credits.size())) return;
    std::string line = credits[nextLine];
    bool bold = false;
    // An "@" line shows blank, switches the rest of the run to small text and, with Vuzeve, glides
    // him from the roll's current column.
    if (line == "@") {
        line.clear();
        if (showVuzeve) moveVuzeve(creditsX);
        smallText = true;
    }
    // A bare "!" is the end marker. Its text is then emptied by the next step, so it shows as a
    // blank bold line.
    if (line == "!") terminatorAtPos = scroll;
    // Any other line starting with "!" is shown bold without the "!", for example "!Music" becomes
    // a bold "Music".
    if (!line.empty() && line[0] == '!') {
        line.erase(0, 1);
        bold = true;
    }
    const auto& field = textFields[nextTextFieldIndex];
    nextTextFieldIndex = (nextTextFieldIndex + 1) % NUM_LINES_ON_SCREEN;
    ++nextLine;
    field->setText(WrenfoldApp::prepText(line));
    field->setTextFormat(smallText ? (bold ? formatBoldSmall : formatNormalSmall)
                                   : (bold ? formatBold : formatNormal));
    field->setTextColor(bold ? BOLD_COLOUR : NORMAL_COLOUR);
    field->setBoxHeight(field->textHeight() + 10);
    // Each new line starts at the bottom edge of the canvas and rises from there.
    field->setY(CANVAS_HEIGHT);
    field->setX(creditsX);
}

void ModeCredits::moveVuzeve(double columnBefore) {
    // The first "@" comes while the roll is at x 580, so Vuzeve glides right to 960. moveVuzeve
    // then sets creditsX to 0, so a second "@" centres him at 640, 1.3 times larger, and fades the
    // roll.
    const bool toCentre = columnBefore == 0;
    const double x = toCentre ? 640 : 960;
    const double scale = toCentre ? 1.3 : 1.0;
    const double delay = toCentre ? 1.5 : 5.5;
    creditsX = 0;
    if (!vuzeveSpeech) return;
    const auto& speech = vuzeveSpeech;
    platform::TweenOptions glide;
    // All times are divided by SPEED: the glide takes 6 / 1.5 = 4 s after a delay of 1 s or about
    // 3.7 s.
    glide.delay = delay / SPEED;
    glide.ease = platform::Ease::QUAD_IN_OUT;
    using platform::DisplayObject;
    using platform::prop;
    platform::Tween::to(speech, 6.0 / SPEED,
                        {prop(speech, &DisplayObject::x, &DisplayObject::setX, x),
                         prop(speech, &DisplayObject::y, &DisplayObject::setY, 450),
                         prop(speech, &DisplayObject::scaleX, &DisplayObject::setScaleX, scale),
                         prop(speech, &DisplayObject::scaleY, &DisplayObject::setScaleY, scale)},
                        glide);
    // Only the centring glide fades out the text roll, 2 / 1.5 ≈ 1.3 s after it starts, over 2 s.
    if (toCentre) {
        platform::TweenOptions fade;
        fade.delay = 2.0 / SPEED;
        platform::Tween::to(roll, 3.0 / SPEED, {platform::alphaTo(roll, 0.01)}, fade);
    }
}
