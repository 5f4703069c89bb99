#pragma once

#include "engine/audio/AudioBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The real output: SDL_mixer on the default audio device, 48000 Hz stereo, with a buffer
// of 512 frames (about 11 ms, so an effect sounds within a couple of buffers of its
// request). Effects are decoded once into a cache of chunks keyed by path (any format
// SDL_mixer reads: ogg, wav, mp3 …) and each plays on a mixing channel of its own; when
// every channel is busy the mixer grows, up to MAX_CHANNELS. The music is one stream
// (mp3 or ogg), decoded while it plays.
//
// Pitch: SDL_mixer cannot change the playback rate, so every effect plays at its
// recorded pitch whatever pitch it asks for. Pan is a balance: 0 leaves both sides at
// full level, -1 silences the right side, +1 the left.
//
// Ids and channels: SDL_mixer reuses a channel as soon as its sound ends, so an id is
// bound to its channel only until the channel reports the end (its finished callback,
// which runs on the audio thread or inside a halt, with the mixer's lock held). The
// binding lives under this object's own mutex, which is never held while calling into
// SDL_mixer, so the two locks cannot deadlock; an end counter per channel catches an
// effect so short that it ended before its id was bound. An old id therefore never
// reaches a later sound on the same channel.
//
// Only one MixerBackend can be open at a time (SDL_mixer has one device per process).
class MixerBackend final : public AudioBackend {
public:
    static constexpr int MAX_CHANNELS = 256;

    struct Options {
        int frequency = 48000;
        // 256 frames at 48 kHz: 5.3 ms a buffer, so an effect sounds within 20 ms even
        // with a buffer queued. A device that refuses it is opened with the fallback.
        int bufferFrames = 256;
        int fallbackBufferFrames = 512;
        int channels = 32; // mixing channels at start
    };

    // Opens the default device. Null, with the reason in `error`, when the audio
    // subsystem or the device cannot be opened or another MixerBackend is open.
    static std::unique_ptr<MixerBackend> open(const Options& options, std::string* error = nullptr);
    static std::unique_ptr<MixerBackend> open(std::string* error = nullptr) { return open(Options{}, error); }

    // Decodes the file as an effect, or failing that as music, and releases it. Uses the
    // open MixerBackend, else opens one for the check. False with the reason in `error`
    // when it does not decode or holds no sound.
    static bool canDecodeFile(const std::string& path, std::string* error = nullptr);

    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    const char* name() const override { return "SDL_mixer"; }

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    MusicState musicState() const override;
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

    // --- diagnostics ------------------------------------------------------------------
    // The channel an id plays on, -1 when it plays nowhere.
    int channelOf(unsigned id) const;
    int allocatedChannels() const { return allocated_; }
    // What the device was opened with.
    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return outputChannels_; }

private:
    MixerBackend() = default;

    // What the audio thread may touch: guarded by mutex_.
    struct Binding {
        unsigned owner = 0;   // id playing here, 0 when free
        uint64_t endings = 0; // sounds that ended here so far
    };
    // The rest of a channel's state, main thread only.
    struct ChannelInfo {
        Mix_Chunk* chunk = nullptr;
        float gain = 1.0f;
        bool loop = false;
    };

    static void onChannelFinished(int channel);

    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannel();
    void applyVolume(int channel);
    void unbind(int channel, unsigned id);

    mutable std::mutex mutex_;
    std::array<Binding, MAX_CHANNELS> bindings_{};
    std::array<ChannelInfo, MAX_CHANNELS> channels_{};
    int allocated_ = 0;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> unreadable_; // reported once, not retried
    bool reportedFull_ = false;
    float effectsVolume_ = 1.0f;

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.0f;

    int frequency_ = 0;
    int outputChannels_ = 0;
};

} // namespace engine
