#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The process's sound player: one music stream and any number of sound effects, both
// addressed by file name. It forwards to a pluggable AudioBackend: silent until
// openDevice() opens the SDL_mixer output, or whatever setBackend() installs (tests and
// muted runs keep a SilentBackend).
//
// File names go through the path resolver first (identity by default; the platform
// installs the asset search so that "sounds/x.ogg" finds the density folder's file).
//
// Effect ids: every effect that starts gets a fresh id, counting up from 1 and never
// reused within the run, even across backend changes; NO_EFFECT (0) means it did not
// start. Operations on a finished, stopped or unknown id do nothing, so an old id can
// never touch a newer sound.
//
// Volumes are 0 … 1 (clamped); the facade keeps them and hands them to every backend
// it installs. Main thread only.
class Audio final {
public:
    using EffectId = unsigned;
    using PathResolver = std::function<std::string(const std::string&)>;
    static constexpr EffectId NO_EFFECT = 0;

    // The process-wide player, created silent on first use and kept to the end of the
    // process. Call shutdown() before SDL_Quit so the device closes while SDL is up.
    static Audio* getInstance();

    explicit Audio(PathResolver resolvePath = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // --- output -----------------------------------------------------------------
    // Opens the SDL_mixer output. When no device can be opened, prints one line on
    // stderr and stays silent: a machine without sound still runs the game. Returns
    // whether a device is in use.
    bool openDevice();
    // Installs a backend (null installs a silent one); the previous one is closed and
    // its sounds end.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() const { return *backend_; }
    // Closes the device and goes silent.
    void shutdown();

    // A null resolver is the identity.
    void setPathResolver(PathResolver resolvePath);
    std::string resolvePath(const std::string& file) const;

    // --- music --------------------------------------------------------------------
    // Replaces any music playing; false when the file cannot be opened.
    bool playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    // Only paused music resumes; stopped music stays stopped.
    void resumeMusic();
    void stopMusic();
    // True while the music advances (not paused, not stopped, not at its end).
    bool isMusicPlaying() const;
    MusicState getMusicState() const;
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }

    // --- effects ------------------------------------------------------------------
    // pitch: the SDL_mixer output plays every effect at its recorded pitch and ignores
    // other values. pan is clamped to -1 … 1, gain to 0 … 1.
    EffectId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void stopEffect(EffectId id);
    void pauseAllEffects();
    // Resumes every paused effect, also those paused one by one.
    void resumeAllEffects();
    void stopAllEffects();
    EffectState getEffectState(EffectId id) const;
    bool preloadEffect(const std::string& file);
    // Stops the file's effects and frees its samples; the next play loads it again.
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Whether SDL_mixer decodes the file into at least one sample, as an effect or as
    // music (for content checks). Works whatever backend is installed: without an open
    // mixer it opens one for the check, so it needs an audio driver (tests use the dummy
    // one). Reasons for a failure go to stderr.
    bool canDecode(const std::string& file) const;

private:
    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolvePath_;
    EffectId nextId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
