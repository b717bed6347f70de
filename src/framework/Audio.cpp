/*
 * Runs the one audio service for music and effects. Music goes from playMusic through an optional
 * fade-out tween to replaceMusic, then startMusic, which fades the track in and restarts it on
 * SOUND_COMPLETE so it loops. Effects go through playSound, which counts the channels sounding so
 * that non-priority effects can be capped. The music channel's volume is musicVolume * musicFade,
 * times the track's loudness factor and capped at 1, or 0 while music is off. Fade callbacks hold
 * weak pointers, so a destroyed service ignores them.
 */
#include "framework/Audio.h"

#include <algorithm>
#include <charconv>

#include "framework/Settings.h"
#include "framework/Velm.h"
#include "platform/Event.h"
#include "platform/Sound.h"
#include "platform/Tween.h"

namespace velm {

namespace {

constexpr double FADE_OUT_SECONDS = 2.0;
constexpr double FADE_IN_SECONDS = 0.3;
constexpr double INITIAL_VOLUME = 0.15;
// A non-priority effect is dropped above these counts of effects sounding.
constexpr int MAX_SOUNDS = 5;
constexpr int MAX_SOUNDS_WITH_PRIORITY = 4;
constexpr int MAX_PRIORITY_SOUNDS = 1;

// Shortest text that reads back as the same number: 0.15, 1, 0.3.
std::string numberText(double value) {
    char buffer[32];
    // std::to_chars without a format gives the shortest text that reads back as the same double.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Effects are packaged as ".ogg" under the name callers know with ".mp3".
std::string oggName(const std::string& name) {
    const std::string mp3 = ".mp3";
    if (name.size() < mp3.size() || name.compare(name.size() - mp3.size(), mp3.size(), mp3) != 0) {
        return name;
    }
    return name.substr(0, name.size() - mp3.size()) + ".ogg";
}

platform::Tween::Options linear(std::function<void()> onComplete) {
    platform::Tween::Options options;
    options.ease = platform::Ease::LINEAR;
    options.onComplete = std::move(onComplete);
    return options;
}

}  // namespace

Audio& Audio::getInstance() {
    // Owned by a heap shared_ptr that is never freed, so shared_from_this works in playMusic and
    // the service lasts until exit.
    static auto* instance = new std::shared_ptr<Audio>(create());
    return **instance;
}

std::shared_ptr<Audio> Audio::create(SoundResolver resolver) {
    // Built with new because the constructor is private and make_shared cannot reach it.
    return std::shared_ptr<Audio>(new Audio(std::move(resolver)));
}

Audio::Audio(SoundResolver resolver)
    : resolve_(resolver ? std::move(resolver) : SoundResolver(&Velm::getSound)) {
    setSfxVolume(INITIAL_VOLUME);
    setMusicVolume(INITIAL_VOLUME);
    setMusicFade(1.0);
    // Volumes are set first while both switches are still off; the stored switches, defaulting to
    // on, then fill in the transforms.
    setSfxMusicFromSettings();
}

Audio::~Audio() {
    // Stops any fade still driving this object before its channel goes away.
    platform::Tween::stop(this);
    stopCurrentMusic();
}

void Audio::setFreqFilter(int) {}

bool Audio::toggleMusic() {
    return setMusic(!musicOn_);
}

bool Audio::setMusic(bool on) {
    musicOn_ = on;
    Settings::getInstance().set("music", on);
    // Only the volume changes; the channel keeps playing.
    applyMusicVolume();
    return musicOn_;
}

bool Audio::toggleSfx() {
    return setSfx(!sfxOn_);
}

void Audio::setMusicFade(double fade) {
    musicFade_ = fade;
    applyMusicVolume();
}

void Audio::setMusicVolume(double volume) {
    Velm::log("## setMusicVolume(" + numberText(volume) + ")");
    musicVolume_ = volume;
    applyMusicVolume();
}

bool Audio::setSfx(bool on) {
    sfxOn_ = on;
    Settings::getInstance().set("sfx", on);
    // Channels already playing keep their volume; only effects started later use the new one.
    sfxTransform_.volume = sfxOn_ ? sfxVolume_ : 0;
    return sfxOn_;
}

double Audio::setSfxVolume(double volume) {
    sfxVolume_ = volume;
    sfxTransform_.volume = sfxOn_ ? sfxVolume_ : 0;
    return sfxVolume_;
}

void Audio::setSfxMusicFromSettings() {
    const Settings& settings = Settings::getInstance();
    setSfx(settings.getBool("sfx", true));
    setMusic(settings.getBool("music", true));
}

void Audio::setRelativeLoudness(const std::string& name, double factor) {
    relativeLoudness[name] = factor;
}

double Audio::scaled(double volume, double factor) {
    // Example: 0.15 * 8 = 1.2 is capped to 1.0.
    return std::min(1.0, volume * factor);
}

void Audio::applyMusicVolume() {
    // Example: volume 0.15 at fade 0.5 gives 0.075; a track factor of 2 then makes the channel
    // 0.15.
    musicTransform_.volume = musicOn_ ? musicVolume_ * musicFade_ : 0;
    if (!currentMusic) return;
    platform::SoundTransform channelTransform = musicTransform_;
    channelTransform.volume = scaled(musicTransform_.volume, musicFactor_);
    currentMusic->setSoundTransform(channelTransform);
}

void Audio::playSound(const std::string& name, bool priority, double volume) {
    // Priority effects are never capped. Example: 5 sounding with 2 priority drops a non-priority
    // effect; 5 sounding with 1 priority still plays it.
    if (!priority && (soundsPlaying > MAX_SOUNDS || (prioSoundsPlaying > MAX_PRIORITY_SOUNDS &&
                                                     soundsPlaying > MAX_SOUNDS_WITH_PRIORITY))) {
        return;
    }
    if (disable) return;
    // The sound is found by its ".ogg" name, but loudness factors below are looked up by the name
    // as called.
    std::shared_ptr<platform::Sound> sound = resolve_(oggName(name));
    if (!sound) return;
    std::shared_ptr<platform::SoundChannel> channel = sound->play(0, 0, sfxTransform_);
    if (!channel) return;
    // A channel completes once, so the listener needs no removing.
    std::weak_ptr<Audio> weak = weak_from_this();
    channel->addEventListener(platform::Event::SOUND_COMPLETE, [weak, priority](platform::Event&) {
        auto self = weak.lock();
        if (!self) return;
        --self->soundsPlaying;
        if (priority) --self->prioSoundsPlaying;
    });
    ++soundsPlaying;
    if (priority) ++prioSoundsPlaying;
    auto factor = relativeLoudness.find(name);
    // Only names with a loudness factor get the volume argument applied; other effects play at the
    // plain effect volume.
    if (factor != relativeLoudness.end()) {
        platform::SoundTransform transform = channel->soundTransform();
        transform.volume = sfxOn_ ? scaled(volume * sfxVolume_, factor->second) : 0;
        channel->setSoundTransform(transform);
    }
}

void Audio::playMusic(const std::string& track, bool fade) {
    if (disable) return;
    Velm::log("## playMusic(" + track + ")");
    // The same track is kept only near full level; if it is still fading in, it is started again.
    if (track == currentMusicTrack && musicFade_ >= 0.99) return;
    Velm::log("## Stopping fade (" + numberText(musicFade_) + ")");
    // Stops any running fade so two tweens never drive musicFade at once.
    platform::Tween::stop(this);
    auto self = shared_from_this();
    // Without fade, or with nothing playing, the switch happens at once.
    if (fade && currentMusic) {
        Velm::log("## playMusic(" + track + "): doing fadeout");
        std::weak_ptr<Audio> weak = self;
        platform::Tween::to(self, FADE_OUT_SECONDS,
                            {platform::prop(self, &Audio::musicFade, &Audio::setMusicFade, 0.0)},
                            linear([weak, track] {
                                auto audio = weak.lock();
                                if (!audio) return;
                                Velm::log("## playMusic(" + track + "): fadeout done");
                                // Silenced track first, so it never sounds at full level again.
                                audio->stopCurrentMusic();
                                audio->setMusicFade(1);
                                // Not playMusic: for the same track its check would keep the
                                // faded-out track instead of starting it again.
                                audio->replaceMusic(track);
                            }));
        return;
    }
    replaceMusic(track);
}

void Audio::replaceMusic(const std::string& track) {
    if (!track.empty()) {
        startMusic(track, resolve_(track));
        return;
    }
    Velm::log("## playMusic(" + track + "): stop music");
    stopCurrentMusic();
    currentMusicTrack = "";
}

void Audio::stopCurrentMusic() {
    if (!currentMusic) return;
    currentMusic->removeEventListener(platform::Event::SOUND_COMPLETE, musicListener_);
    currentMusic->stop();
    currentMusic = nullptr;
}

void Audio::fadeOutMusic() {
    Velm::log("## fadeOutMusic()");
    if (!currentMusic) return;
    auto self = shared_from_this();
    std::weak_ptr<Audio> weak = self;
    platform::Tween::to(self, FADE_OUT_SECONDS,
                        {platform::prop(self, &Audio::musicFade, &Audio::setMusicFade, 0.0)},
                        linear([weak] {
                            auto audio = weak.lock();
                            if (!audio) return;
                            Velm::log("## fadeOutMusic() COMPLETE");
                            audio->stopCurrentMusic();
                            audio->currentMusicTrack = "";
                            audio->setMusicFade(1);
                        }));
}

void Audio::startMusic(const std::string& track, const std::shared_ptr<platform::Sound>& sound) {
    stopCurrentMusic();
    setMusicFade(1);
    // The track starts silent, at fade 0; the tween then raises it to full over 0.3 seconds.
    setMusicFade(0);
    Velm::log("## playMusic(" + track + "): doing fadein");
    auto self = shared_from_this();
    platform::Tween::to(self, FADE_IN_SECONDS,
                        {platform::prop(self, &Audio::musicFade, &Audio::setMusicFade, 1.0)},
                        linear([track] { Velm::log("## playMusic(" + track + "): fadein done"); }));

    auto factor = relativeLoudness.find(track);
    // Set before play; play uses musicTransform_ without the factor, and applyMusicVolume at the
    // end applies it.
    musicFactor_ = factor == relativeLoudness.end() ? 1.0 : factor->second;
    currentMusic = sound ? sound->play(0, 0, musicTransform_) : nullptr;
    if (!currentMusic) {
        // Forget the track too, so that asking for it again starts it.
        currentMusicTrack = "";
        return;
    }
    currentMusicTrack = track;
    Velm::log("Playing " + track);
    std::weak_ptr<Audio> weak = self;
    musicListener_ = currentMusic->addEventListener(platform::Event::SOUND_COMPLETE,
                                                    [weak, track, sound](platform::Event&) {
                                                        auto audio = weak.lock();
                                                        if (!audio) return;
                                                        Velm::log("Music ended; restart");
                                                        audio->startMusic(track, sound);
                                                    });
    applyMusicVolume();
}

}  // namespace velm
