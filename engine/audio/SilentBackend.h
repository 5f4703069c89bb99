#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// An output that plays nothing but behaves like a player: it keeps the music state and
// which effects are playing, paused or looping, and (unless built with recordCalls =
// false, as a muted game is) records every call in order so tests can read what was
// asked of it. It never opens a file, so every play succeeds.
//
// A silent effect has no length: a one-shot effect plays until it is stopped, until a
// test ends it with finishEffect(), or until ONE_SHOT_LIMIT newer one-shots have started
// (a muted game plays thousands an hour; only the newest are kept). Looping effects
// play until stopped.
class SilentBackend final : public AudioBackend {
public:
    static constexpr std::size_t ONE_SHOT_LIMIT = 256;

    enum class CallKind {
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        SetMusicVolume,
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        PreloadEffect,
        UnloadEffect,
        SetEffectsVolume,
    };

    // One call as it arrived. Fields a kind does not use keep their defaults: file for
    // music and effect plays, preload and unload; id for effect calls; loop for plays;
    // effect for effect plays; volume for the volume setters.
    struct Call {
        CallKind kind;
        std::string file{};
        unsigned id = 0;
        bool loop = false;
        EffectParams effect{};
        float volume = 0.0f;
    };

    explicit SilentBackend(bool recordCalls = true);

    const char* name() const override { return "silent"; }

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    MusicState musicState() const override { return musicState_; }
    void setMusicVolume(float volume) override;

    bool playEffect(unsigned id, const std::string& path, const EffectParams& params) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    EffectState effectState(unsigned id) const override;
    bool isEffectLooping(unsigned id) const override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    // --- inspection -----------------------------------------------------------------
    const std::vector<Call>& calls() const { return calls_; }
    // The recorded calls of one kind, in order.
    std::vector<Call> callsOf(CallKind kind) const;
    void clearCalls() { calls_.clear(); }

    // Ids playing or paused, ascending.
    std::vector<unsigned> activeEffects() const;
    // The file of an active effect; empty for any other id.
    std::string effectFile(unsigned id) const;
    // Ends an effect the way reaching its end would (no call is recorded).
    void finishEffect(unsigned id);

    // The last music file asked for and whether it loops.
    const std::string& musicFile() const { return musicFile_; }
    bool musicLoops() const { return musicLoops_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    const std::set<std::string>& preloadedEffects() const { return preloaded_; }

private:
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void record(Call call);
    void forget(unsigned id);

    bool recordCalls_;
    std::vector<Call> calls_;
    std::map<unsigned, Effect> effects_;
    std::deque<unsigned> oneShots_; // oldest first; may hold ids already gone
    std::set<std::string> preloaded_;
    MusicState musicState_ = MusicState::Stopped;
    std::string musicFile_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
