/*
 * Builds Vuzeve's floating farewell and runs its lines on chained timers. create schedules the
 * first line, and showCurrentLine renders that line to a bitmap and fades it in. lineShown waits
 * the line's hold and fades it out, and the fade-out's completion advances currentLine and shows
 * the next line. tick, called once per frame, moves and flickers the whole sprite apart from that
 * chain. Each timer callback holds only a weak pointer, so it does nothing once the speech is
 * gone.
 */
#include "levels/VuzeveSpeech.h"

#include <cmath>

#include "app/WrenfoldApp.h"
#include "effects/VuzeveBeyondEffectNew.h"
#include "framework/ParticleSystem.h"
#include "framework/TextPicture.h"
#include "framework/Velm.h"
#include "levels/ModeCredits.h"
#include "platform/Tween.h"

namespace {

// Each fade in or out lasts this long, scaled by the credits' SPEED like every other time here.
constexpr double FADE_SECONDS = 0.5 / ModeCredits::SPEED;
// The text's top sits this far from the sprite's origin, where the picture is centred.
constexpr double TEXT_Y = -330;

}  // namespace

const std::vector<std::string>& VuzeveSpeech::speech() {
    static const std::vector<std::string> lines = {
        "",
        "Ah, good, you're still here.",
        "Just dropped by to check that you're not slacking off.",
        "",
        "What, you thought it was over?",
        "Life always has another puzzle waiting just around the bend.",
        "And Vud and Virovave? Will they live happily ever after now? Hah!",
        "They'll have happy days together. And they'll fight too. Oh, how they'll fight!",
        "Just like the Zizurur\u2122 ad says: tough on the outside, soft in the middle\u2122...",
        "",
        "Go and enjoy your life. As for afterwards...",
        "",
        "I think you'll be pleasantly surprised.",
    };
    return lines;
}

double VuzeveSpeech::holdSeconds(const std::string& line, bool last) {
    // Reading time grows with the line's bytes, as the timings were tuned on them.
    const double hold = (static_cast<double>(line.size()) / 11.2 + 1.5) / ModeCredits::SPEED;
    // For the 28-byte line "Ah, good, you're still here." the hold is 28 / 11.2 + 1.5 = 4 before
    // dividing by SPEED; an empty pause line gets 1.5.
    return last ? hold * 1.5 : hold;
}

std::shared_ptr<VuzeveSpeech> VuzeveSpeech::create() {
    // Built with new because the constructor is private; shared ownership is required, as the line
    // timers call shared_from_this.
    std::shared_ptr<VuzeveSpeech> speech(new VuzeveSpeech());
    std::weak_ptr<VuzeveSpeech> weak = speech;
    // The first line waits 14 seconds, divided by SPEED.
    platform::Tween::delayedCall(speech.get(), 14.0 / ModeCredits::SPEED, [weak] {
        if (auto self = weak.lock()) self->showCurrentLine();
    });
    return speech;
}

VuzeveSpeech::VuzeveSpeech() : text(speech()) {
    spr = std::make_shared<platform::Sprite>();
    addChild(spr);

    auto picture = std::make_shared<platform::Bitmap>(velm::Velm::getImage("character-vuzeve.png"),
                                                      platform::PixelSnapping::NEVER, true);
    // Centres the picture on spr's origin; without decoded data it stays at 0,0.
    if (const auto& data = picture->bitmapData()) {
        picture->setX(-data->width() / 2.0);
        picture->setY(-data->height() / 2.0);
    }
    // Not exactly 1, so the picture is always resampled smoothly as it drifts.
    picture->setScaleX(1.001);

    // Added before the picture, this effect is drawn behind it; the second effect, added after it,
    // is drawn in front.
    beyondEffect = velm::ParticleSystem::create<VuzeveBeyondEffectNew>(20, 20, false);
    spr->addChild(beyondEffect);
    spr->addChild(picture);
    spr->addChild(velm::ParticleSystem::create<VuzeveBeyondEffectNew>(20, 75, true));

    tf = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::handFont;
    format.size = 32;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::CENTER;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setMultiline(true);
    // Text wraps in a 550-wide box; showCurrentLine shifts it left by half that width to centre
    // it.
    tf->setBoxWidth(550);
    tf->setAutoSize(platform::TextAutoSize::LEFT);
    tf->setWordWrap(true);

    tfBitmap = std::make_shared<platform::Bitmap>();
    spr->addChild(tfBitmap);
}

VuzeveSpeech::~VuzeveSpeech() {
    // Cancels timers registered with this object as their target.
    platform::Tween::stop(this);
}

void VuzeveSpeech::tick() {
    phase += 0.015;
    spr->setX(std::cos(phase / 1.3) * amplitude);
    spr->setY(std::sin(phase / 1.9) * amplitude);
    // The three ripples sum to at most 0.27 either way, so alpha stays between 0.28 and 0.82.
    spr->setAlpha(0.55 + 0.12 * std::sin(phase / 0.3) + 0.08 * std::sin(phase / 2.3) +
                  0.07 * std::sin(phase / 0.13));
}

void VuzeveSpeech::showCurrentLine() {
    // Past the last line nothing shows, which is the state finished() reports.
    if (currentLine < 0 || currentLine >= static_cast<int>(text.size())) return;
    const std::string& line = text[currentLine];
    const double hold = holdSeconds(line, currentLine == static_cast<int>(text.size()) - 1);
    // Shown with the scenes' typography; the hold above still counts the line as written.
    tf->setText(WrenfoldApp::prepText(line));
    // A pause shows no picture at all, rather than an empty one.
    tfBitmap->setBitmapData(line.empty() ? nullptr : velm::textPicture(*tf));
    tfBitmap->setX(-tf->boxWidth() / 2);
    tfBitmap->setY(TEXT_Y);
    tfBitmap->setScaleX(1.001);
    tfBitmap->setPixelSnapping(platform::PixelSnapping::NEVER);
    tfBitmap->setSmoothing(true);
    // Each line starts invisible and fades in to full alpha.
    tfBitmap->setAlpha(0);
    std::weak_ptr<VuzeveSpeech> weak = std::static_pointer_cast<VuzeveSpeech>(shared_from_this());
    platform::TweenOptions fadeIn;
    fadeIn.onComplete = [weak, hold] {
        if (auto self = weak.lock()) self->lineShown(hold);
    };
    platform::Tween::to(tfBitmap, FADE_SECONDS, {platform::alphaTo(tfBitmap, 1.0)}, fadeIn);
}

bool VuzeveSpeech::finished() const {
    return currentLine >= static_cast<int>(text.size());
}

void VuzeveSpeech::lineShown(double hold) {
    std::weak_ptr<VuzeveSpeech> weak = std::static_pointer_cast<VuzeveSpeech>(shared_from_this());
    platform::Tween::delayedCall(this, hold, [weak] {
        auto self = weak.lock();
        if (!self) return;
        platform::TweenOptions fadeOut;
        fadeOut.onComplete = [weak] {
            auto again = weak.lock();
            if (!again) return;
            ++again->currentLine;
            again->showCurrentLine();
        };
        // Fades to 0.01 rather than 0; once done, the next line shows, or nothing when the index
        // has passed the end.
        platform::Tween::to(self->tfBitmap, FADE_SECONDS, {platform::alphaTo(self->tfBitmap, 0.01)},
                            fadeOut);
    });
}
