/*
 * Stands between the game and a replaceable sound backend: it resolves file names, clamps levels
 * and hands out effect ids, then forwards the call. A silent backend fills the place whenever no
 * other is installed, so the forwarding methods use backend_ without a null check. Volumes are
 * stored here as well as sent on, which lets setBackend() give a new backend the current levels.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Diagnostics.h"

#include <algorithm>
#include <utility>

namespace engine {

Audio* Audio::getInstance()
{
    // Never destroyed: closing the device from a static destructor could run after
    // SDL_Quit. shutdown() closes it in time.
    static Audio* instance = new Audio();
    return instance;
}

Audio::Audio(PathResolver resolvePath)
    : backend_(std::make_unique<SilentBackend>(false)), resolvePath_(std::move(resolvePath))
{
}

Audio::~Audio() = default;

bool Audio::openDevice()
{
    // Close ours first: SDL_mixer has one device per process.
    setBackend(nullptr);
    std::string reason;
    std::unique_ptr<MixerBackend> mixer = MixerBackend::open(&reason);
    // On failure the silent backend installed above stays in place, so playback calls keep working
    // without sound.
    if (!mixer) {
        taggedDiagnostic("audio", "no sound output (%s); playing silently", reason.c_str());
        return false;
    }
    setBackend(std::move(mixer));
    return true;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old backend goes first, so a new mixer can open the device it held.
    backend_.reset();
    // Volumes follow at once, before the new backend can be asked to play anything.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>(false);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void Audio::shutdown()
{
    setBackend(nullptr);
}

// Affects later look-ups only; sounds already started carry on. Preloading, playing and unloading
// each resolve the name when called, so they meet on the same samples only while the resolver
// gives the same path.
void Audio::setPathResolver(PathResolver resolvePath)
{
    resolvePath_ = std::move(resolvePath);
}

std::string Audio::resolvePath(const std::string& file) const
{
    return resolvePath_ ? resolvePath_(file) : file;
}

// --- music --------------------------------------------------------------------------------

bool Audio::playMusic(const std::string& file, bool loop)
{
    // An empty name is a request for silence: it ends the current music and never reaches the
    // resolver.
    if (file.empty()) {
        backend_->stopMusic();
        return false;
    }
    return backend_->playMusic(resolvePath(file), loop);
}

void Audio::pauseMusic()
{
    backend_->pauseMusic();
}

void Audio::resumeMusic()
{
    backend_->resumeMusic();
}

void Audio::stopMusic()
{
    backend_->stopMusic();
}

bool Audio::isMusicPlaying() const
{
    return backend_->musicState() == MusicState::Playing;
}

MusicState Audio::getMusicState() const
{
    return backend_->musicState();
}

void Audio::setMusicVolume(float volume)
{
    // The clamped value is what gets stored, so after setting 1.5 the getter returns 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

// --- effects ------------------------------------------------------------------------------

Audio::EffectId Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (file.empty()) return NO_EFFECT;
    // Pitch goes through as given; only pan and gain are limited.
    EffectParams params{loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f)};
    EffectId id = nextId_;
    if (!backend_->playEffect(id, resolvePath(file), params)) return NO_EFFECT;
    // An id is used up only by a successful start. If the first effect fails and the second plays,
    // the second gets 1; the failed caller holds NO_EFFECT, so no two sounds share an id.
    ++nextId_;
    return id;
}

void Audio::pauseEffect(EffectId id)
{
    if (id != NO_EFFECT) backend_->pauseEffect(id);
}

void Audio::resumeEffect(EffectId id)
{
    if (id != NO_EFFECT) backend_->resumeEffect(id);
}

void Audio::stopEffect(EffectId id)
{
    if (id != NO_EFFECT) backend_->stopEffect(id);
}

void Audio::pauseAllEffects()
{
    backend_->pauseAllEffects();
}

void Audio::resumeAllEffects()
{
    backend_->resumeAllEffects();
}

void Audio::stopAllEffects()
{
    backend_->stopAllEffects();
}

EffectState Audio::getEffectState(EffectId id) const
{
    // Answered here, because backends expect ids other than 0.
    return id == NO_EFFECT ? EffectState::Gone : backend_->effectState(id);
}

bool Audio::preloadEffect(const std::string& file)
{
    return !file.empty() && backend_->preloadEffect(resolvePath(file));
}

void Audio::unloadEffect(const std::string& file)
{
    if (!file.empty()) backend_->unloadEffect(resolvePath(file));
}

void Audio::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

bool Audio::canDecode(const std::string& file) const
{
    std::string reason;
    // Asks the mixer class directly rather than backend_, so the answer does not depend on what is
    // installed.
    if (MixerBackend::canDecodeFile(resolvePath(file), &reason)) return true;
    taggedDiagnostic("audio", "%s", reason.c_str());
    return false;
}

} // namespace engine
