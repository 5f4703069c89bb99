#pragma once

#include <string>

namespace engine {

// What the music stream is doing. A non-looping track that reached its end is Stopped.
enum class MusicState { Stopped, Playing, Paused };

// What an effect is doing. Gone covers every id the backend no longer plays: stopped,
// finished, never played, or from another backend.
enum class EffectState { Gone, Playing, Paused };

// How one effect is played. pan runs from -1 (left only) through 0 (both sides at full
// level) to +1 (right only); gain is a factor on the effects volume, 1 = unchanged;
// pitch is a playback-rate factor, 1 = as recorded.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

// The sound output behind Audio: the SDL_mixer player, or the silent one for tests and
// muted runs. Audio hands out the effect ids (never 0, never reused within a run) and
// passes file paths already resolved; a backend only has to remember which of its
// sounds carry which id. Every call comes from the main thread. Volumes are 0 … 1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for diagnostics ("SDL_mixer", "silent").
    virtual const char* name() const = 0;

    // Replaces any music playing. False (with one line on stderr where it is a real
    // failure) when the file cannot be opened; the music is then stopped.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual MusicState musicState() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Starts an effect under `id`. False when it cannot be played (no such file, not
    // decodable, no free channel); the id is then unknown to the backend.
    virtual bool playEffect(unsigned id, const std::string& path, const EffectParams& params) = 0;
    // Calls with an id the backend does not play do nothing.
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual EffectState effectState(unsigned id) const = 0;
    virtual bool isEffectLooping(unsigned id) const = 0;

    // Decodes an effect ahead of its first play. False when it cannot be loaded.
    virtual bool preloadEffect(const std::string& path) = 0;
    // Stops every effect playing from the file and drops its decoded samples.
    virtual void unloadEffect(const std::string& path) = 0;
    // Applies to effects playing now as well as to later ones.
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
