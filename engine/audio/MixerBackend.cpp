#include "engine/audio/MixerBackend.h"

#include "engine/base/Diagnostics.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#define WEXMOOR_QUIET_DRIVERS 1
#endif

namespace engine {

namespace {

// The open backend, for the channel-finished callback, which carries no user data.
std::atomic<MixerBackend*> openBackend{nullptr};

// The SDL_mixer functions this backend calls, each with the type the header declares.
// clang-format off
#define WEXMOOR_MIXER_FUNCTIONS(X)                                                          \
    X(Init) X(Quit) X(OpenAudioDevice) X(CloseAudio) X(QuerySpec) X(AllocateChannels)      \
    X(ChannelFinished) X(LoadWAV_RW) X(FreeChunk) X(LoadMUS) X(FreeMusic) X(MusicDuration) \
    X(PlayMusic) X(PauseMusic) X(ResumeMusic) X(HaltMusic) X(PlayingMusic) X(PausedMusic)  \
    X(VolumeMusic) X(PlayChannelTimed) X(Pause) X(Resume) X(HaltChannel) X(Playing)        \
    X(Paused) X(Volume) X(SetPanning)
// clang-format on

// SDL_mixer and the decoders it links (a dozen libraries with their own) are loaded when
// an output is first opened, not with the program: a run that plays no sound (headless,
// the tools) never maps them, a few megabytes of memory and some milliseconds of start-up
// less. Once loaded they stay for the rest of the process. A browser build links them.
struct MixerLibrary {
#define WEXMOOR_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    WEXMOOR_MIXER_FUNCTIONS(WEXMOOR_MIXER_POINTER)
#undef WEXMOOR_MIXER_POINTER
};

const MixerLibrary* loadMixer(std::string& error)
{
    static MixerLibrary library;
    static bool loaded = false;
    if (loaded) return &library;
#ifdef __EMSCRIPTEN__
#define WEXMOOR_MIXER_LINK(name) library.name = &Mix_##name;
    WEXMOOR_MIXER_FUNCTIONS(WEXMOOR_MIXER_LINK)
#undef WEXMOOR_MIXER_LINK
#else
    static void* object = nullptr;
    if (!object) {
        for (const char* file :
             {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})
            if ((object = SDL_LoadObject(file))) break;
    }
    if (!object) {
        error = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return nullptr;
    }
    MixerLibrary found;
    const char* missing = nullptr;
#define WEXMOOR_MIXER_FIND(name)                                                                             \
    found.name = reinterpret_cast<decltype(found.name)>(SDL_LoadFunction(object, "Mix_" #name));             \
    if (!found.name && !missing) missing = "Mix_" #name;
    WEXMOOR_MIXER_FUNCTIONS(WEXMOOR_MIXER_FIND)
#undef WEXMOOR_MIXER_FIND
    if (missing) {
        error = std::string("SDL_mixer has no ") + missing;
        return nullptr;
    }
    library = found;
#endif
    loaded = true;
    return &library;
}

// The loaded library; only reached once open() has loaded it.
const MixerLibrary* mixer = nullptr;

int mixVolume(float level)
{
    return int(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Uint8 sideLevel(float attenuation)
{
    return Uint8(std::lround(255.0f * std::clamp(1.0f - attenuation, 0.0f, 1.0f)));
}

// While it lives, the standard error stream goes nowhere. The sound drivers SDL tries
// (ALSA first of all) print their own lines when there is no device; the game says so
// itself, in one line, after the attempt.
class QuietDrivers {
public:
    QuietDrivers()
    {
#ifdef WEXMOOR_QUIET_DRIVERS
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
#endif
    }
    ~QuietDrivers()
    {
#ifdef WEXMOOR_QUIET_DRIVERS
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    QuietDrivers(const QuietDrivers&) = delete;
    QuietDrivers& operator=(const QuietDrivers&) = delete;

private:
    [[maybe_unused]] int saved_ = -1;
};

} // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(const Options& options, std::string* error)
{
    auto fail = [&](std::string reason) -> std::unique_ptr<MixerBackend> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    if (openBackend.load()) return fail("the SDL_mixer output is already open");
    std::string loadError;
    if (!mixer) mixer = loadMixer(loadError);
    if (!mixer) return fail(loadError);
    // Every call below may start a driver.
    QuietDrivers quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio driver: ") + SDL_GetError());
    // SDL_mixer marks a paused channel with the tick count of the pause, so a pause in
    // the first millisecond after SDL starts would be lost.
    while (SDL_GetTicks64() == 0)
        SDL_Delay(1);

    // Decoders that fail to load here surface later as a load error of the file that
    // needs them, which names the file.
    mixer->Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // No allowed changes: SDL converts to whatever the hardware wants, and our buffer
    // size stays what we asked for.
    bool opened =
        mixer->OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr, 0) == 0;
    if (!opened && options.fallbackBufferFrames > 0 && options.fallbackBufferFrames != options.bufferFrames)
        opened = mixer->OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.fallbackBufferFrames,
                                        nullptr, 0) == 0;
    if (!opened) {
        std::string reason = std::string("cannot open the audio device: ") + SDL_GetError();
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }

    std::unique_ptr<MixerBackend> backend(new MixerBackend());
    Uint16 format = 0;
    mixer->QuerySpec(&backend->frequency_, &format, &backend->outputChannels_);
    backend->allocated_ = mixer->AllocateChannels(std::clamp(options.channels, 1, MAX_CHANNELS));
    openBackend.store(backend.get());
    mixer->ChannelFinished(&MixerBackend::onChannelFinished);
    return backend;
}

MixerBackend::~MixerBackend()
{
    // Once this returns no callback runs any more: SDL_mixer swaps it under its lock.
    mixer->ChannelFinished(nullptr);
    openBackend.store(nullptr);
    mixer->HaltChannel(-1);
    mixer->HaltMusic();
    if (music_) mixer->FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        mixer->FreeChunk(chunk);
    mixer->CloseAudio();
    mixer->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::onChannelFinished(int channel)
{
    MixerBackend* self = openBackend.load();
    if (!self || channel < 0 || channel >= MAX_CHANNELS) return;
    std::lock_guard lock(self->mutex_);
    self->bindings_[channel].owner = 0;
    ++self->bindings_[channel].endings;
}

// --- music ------------------------------------------------------------------------------

bool MixerBackend::playMusic(const std::string& path, bool loop)
{
    mixer->HaltMusic();
    if (!music_ || path != musicPath_) {
        if (music_) mixer->FreeMusic(music_);
        musicPath_.clear();
        music_ = mixer->LoadMUS(path.c_str());
        if (!music_) {
            taggedDiagnostic("audio", "cannot open music %s: %s", path.c_str(), SDL_GetError());
            return false;
        }
        musicPath_ = path;
    }
    mixer->VolumeMusic(mixVolume(musicVolume_));
    if (mixer->PlayMusic(music_, loop ? -1 : 0) != 0) {
        taggedDiagnostic("audio", "cannot play music %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void MixerBackend::pauseMusic()
{
    mixer->PauseMusic();
}

void MixerBackend::resumeMusic()
{
    mixer->ResumeMusic();
}

void MixerBackend::stopMusic()
{
    mixer->HaltMusic();
}

MusicState MixerBackend::musicState() const
{
    if (!mixer->PlayingMusic()) return MusicState::Stopped;
    return mixer->PausedMusic() ? MusicState::Paused : MusicState::Playing;
}

void MixerBackend::setMusicVolume(float volume)
{
    musicVolume_ = volume;
    mixer->VolumeMusic(mixVolume(volume));
}

// --- effects ----------------------------------------------------------------------------

Mix_Chunk* MixerBackend::chunkFor(const std::string& path)
{
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (unreadable_.count(path)) return nullptr;
    Mix_Chunk* chunk = mixer->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        taggedDiagnostic("audio", "cannot load effect %s: %s", path.c_str(), SDL_GetError());
        unreadable_.insert(path);
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

int MixerBackend::freeChannel()
{
    for (;;) {
        std::array<bool, MAX_CHANNELS> bound{};
        {
            std::lock_guard lock(mutex_);
            for (int c = 0; c < allocated_; ++c)
                bound[c] = bindings_[c].owner != 0;
        }
        // Mix_Playing takes the mixer's lock: asked outside ours.
        for (int c = 0; c < allocated_; ++c)
            if (!bound[c] && !mixer->Playing(c)) return c;
        if (allocated_ >= MAX_CHANNELS) return -1;
        int grown = mixer->AllocateChannels(std::min(allocated_ * 2, MAX_CHANNELS));
        if (grown <= allocated_) return -1;
        allocated_ = grown;
    }
}

void MixerBackend::applyVolume(int channel)
{
    mixer->Volume(channel, mixVolume(channels_[channel].gain * effectsVolume_));
}

bool MixerBackend::playEffect(unsigned id, const std::string& path, const EffectParams& params)
{
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    int channel = freeChannel();
    if (channel < 0) {
        if (!reportedFull_)
            taggedDiagnostic("audio", "all %d mixing channels busy; effects are dropped", MAX_CHANNELS);
        reportedFull_ = true;
        return false;
    }

    uint64_t endingsBefore;
    {
        std::lock_guard lock(mutex_);
        endingsBefore = bindings_[channel].endings;
    }
    channels_[channel] = ChannelInfo{chunk, params.gain, params.loop};
    applyVolume(channel);
    // 255/255 removes the panning effect, so a centred effect costs nothing.
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    mixer->SetPanning(channel, sideLevel(std::max(pan, 0.0f)), sideLevel(std::max(-pan, 0.0f)));
    if (mixer->PlayChannelTimed(channel, chunk, params.loop ? -1 : 0, -1) < 0) {
        taggedDiagnostic("audio", "cannot play effect %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // A channel paused while idle stays paused for its next sound.
    mixer->Resume(channel);

    std::lock_guard lock(mutex_);
    // An ending already counted means this very sound is over: leave the channel free.
    if (bindings_[channel].endings == endingsBefore) bindings_[channel].owner = id;
    return true;
}

int MixerBackend::channelOf(unsigned id) const
{
    if (id == 0) return -1;
    std::lock_guard lock(mutex_);
    for (int c = 0; c < allocated_; ++c)
        if (bindings_[c].owner == id) return c;
    return -1;
}

void MixerBackend::unbind(int channel, unsigned id)
{
    std::lock_guard lock(mutex_);
    if (bindings_[channel].owner == id) bindings_[channel].owner = 0;
}

// Only the main thread starts sounds, so the channel found for an id cannot be handed
// to another sound before the call that follows: at worst the sound has just ended and
// the call meets an idle channel, which does nothing.

void MixerBackend::pauseEffect(unsigned id)
{
    if (int c = channelOf(id); c >= 0) mixer->Pause(c);
}

void MixerBackend::resumeEffect(unsigned id)
{
    if (int c = channelOf(id); c >= 0) mixer->Resume(c);
}

void MixerBackend::stopEffect(unsigned id)
{
    int c = channelOf(id);
    if (c < 0) return;
    mixer->HaltChannel(c);
    unbind(c, id); // in case the halt found the sound already ended
}

void MixerBackend::pauseAllEffects()
{
    mixer->Pause(-1);
}

void MixerBackend::resumeAllEffects()
{
    mixer->Resume(-1);
}

void MixerBackend::stopAllEffects()
{
    mixer->HaltChannel(-1);
    std::lock_guard lock(mutex_);
    for (Binding& binding : bindings_)
        binding.owner = 0;
}

EffectState MixerBackend::effectState(unsigned id) const
{
    int c = channelOf(id);
    if (c < 0) return EffectState::Gone;
    return mixer->Paused(c) ? EffectState::Paused : EffectState::Playing;
}

bool MixerBackend::isEffectLooping(unsigned id) const
{
    int c = channelOf(id);
    return c >= 0 && channels_[c].loop;
}

bool MixerBackend::preloadEffect(const std::string& path)
{
    return chunkFor(path) != nullptr;
}

void MixerBackend::unloadEffect(const std::string& path)
{
    unreadable_.erase(path);
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    Mix_Chunk* chunk = it->second;
    for (int c = 0; c < allocated_; ++c) {
        if (channels_[c].chunk != chunk) continue;
        mixer->HaltChannel(c);
        channels_[c].chunk = nullptr;
        std::lock_guard lock(mutex_);
        bindings_[c].owner = 0;
    }
    mixer->FreeChunk(chunk);
    chunks_.erase(it);
}

void MixerBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    for (int c = 0; c < allocated_; ++c)
        applyVolume(c);
}

// --- content checks -----------------------------------------------------------------------

bool MixerBackend::canDecodeFile(const std::string& path, std::string* error)
{
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::unique_ptr<MixerBackend> temporary;
    if (!openBackend.load()) {
        std::string reason;
        temporary = open(&reason);
        if (!temporary) return fail(reason);
    }

    if (Mix_Chunk* chunk = mixer->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)) {
        bool hasSound = chunk->alen > 0;
        mixer->FreeChunk(chunk);
        return hasSound ? true : fail(path + ": decodes to no sound");
    }
    std::string chunkError = SDL_GetError();
    // Music formats SDL_mixer only streams (module files and the like).
    if (Mix_Music* music = mixer->LoadMUS(path.c_str())) {
        bool hasSound = mixer->MusicDuration(music) > 0.0;
        mixer->FreeMusic(music);
        return hasSound ? true : fail(path + ": decodes to no sound");
    }
    return fail(path + ": " + chunkError);
}

} // namespace engine
