#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace velm {

// The one audio service: a single music track looped by restarting it, faded out when the track
// changes and briefly faded in when it starts; sound effects by name, fire-and-forget, with a cap
// on unimportant effects sounding at once. The music and effect switches are kept in the
// settings store. Fades are linear tweens of musicFade.
class Audio : public std::enable_shared_from_this<Audio> {
  public:
    // Finds the sound of a file name; nullptr when there is none.
    using SoundResolver = std::function<std::shared_ptr<platform::Sound>(const std::string&)>;

    static Audio& getInstance();
    // A separate service for tests; a null resolver asks the asset registry (Velm::getSound).
    static std::shared_ptr<Audio> create(SoundResolver resolver = nullptr);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // No filters on this platform; the screens still name theirs.
    void setFreqFilter(int filter);
    bool toggleMusic();
    // Switches music on or off and stores it under "music"; a track switched off keeps playing
    // silently. Returns the new state.
    bool setMusic(bool on);
    bool toggleSfx();
    void setMusicFade(double fade);
    void setMusicVolume(double volume);
    // Starts the track (a file name such as "reverie.mp3") looping; the track already playing
    // at full level keeps playing. With fade, a playing track first fades out over 2 seconds.
    // An empty track stops the music.
    void playMusic(const std::string& track, bool fade = true);
    void fadeOutMusic();
    // Switches effects on or off for the effects started from now on and stores it under "sfx".
    bool setSfx(bool on);
    double setSfxVolume(double volume);
    // Plays an effect once ("WF-star.mp3" plays "WF-star.ogg"). A non-priority effect is
    // dropped while too many effects sound.
    void playSound(const std::string& name, bool priority = true, double volume = 1.0);
    // Evens out loud and quiet recordings; the effect's volume is scaled by the factor, up to
    // full volume.
    void setRelativeLoudness(const std::string& name, double factor);
    void setSfxMusicFromSettings();

    bool musicOn() const { return musicOn_; }
    double musicFade() const { return musicFade_; }
    double musicVolume() const { return musicVolume_; }
    bool sfxOn() const { return sfxOn_; }
    double sfxVolume() const { return sfxVolume_; }
    const platform::SoundTransform& musicTransform() const { return musicTransform_; }
    const platform::SoundTransform& sfxTransform() const { return sfxTransform_; }

    int prioSoundsPlaying = 0;
    int soundsPlaying = 0;
    bool disable = false;
    std::map<std::string, double> relativeLoudness;
    std::string currentMusicTrack;
    std::shared_ptr<platform::SoundChannel> currentMusic;

  private:
    explicit Audio(SoundResolver resolver);
    void init();
    // Starts the track at once, or stops the music for an empty one.
    void replaceMusic(const std::string& track);
    void startMusic(const std::string& track, const std::shared_ptr<platform::Sound>& sound);
    void stopCurrentMusic();
    void applyMusicVolume();
    // The channel volume of a track or effect scaled by its factor, never above full volume.
    static double scaled(double volume, double factor);

    SoundResolver resolve_;
    platform::SoundTransform musicTransform_{0, 0};
    platform::SoundTransform sfxTransform_{0, 0};
    bool musicOn_ = false;
    double musicFade_ = 0;
    double musicVolume_ = 0;
    bool sfxOn_ = false;
    double sfxVolume_ = 0;
    // The playing track's loudness factor.
    double musicFactor_ = 1;
    platform::ListenerId musicListener_ = 0;
};

}  // namespace velm
