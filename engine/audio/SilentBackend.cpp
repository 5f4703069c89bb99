/*
 * Models an audio player as plain state. A command that arrives through the backend interface is
 * recorded first and then applied to the music fields, the preload set or the effects_ map, and
 * the query methods read the result back. An effect is active exactly as long as it has an entry
 * in effects_, so erasing the entry is what ends it. The oneShots_ queue runs beside the map and
 * serves to find the oldest one-shot once too many have started.
 */
#include "engine/audio/SilentBackend.h"

#include <utility>

namespace engine {

SilentBackend::SilentBackend(bool recordCalls) : recordCalls_(recordCalls) {}

void SilentBackend::record(Call call)
{
    if (recordCalls_) calls_.push_back(std::move(call));
}

void SilentBackend::forget(unsigned id)
{
    // Erasing an unknown id does nothing. The id stays in oneShots_, so a one-shot that was
    // stopped still counts towards the limit until it reaches the front.
    effects_.erase(id);
}

bool SilentBackend::playMusic(const std::string& path, bool loop)
{
    record({.kind = CallKind::PlayMusic, .file = path, .loop = loop});
    musicFile_ = path;
    musicLoops_ = loop;
    musicState_ = MusicState::Playing;
    return true;
}

void SilentBackend::pauseMusic()
{
    record({.kind = CallKind::PauseMusic});
    // Only playing music can become paused; pausing stopped music must not make it resumable.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void SilentBackend::resumeMusic()
{
    record({.kind = CallKind::ResumeMusic});
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void SilentBackend::stopMusic()
{
    record({.kind = CallKind::StopMusic});
    // The file and loop flag are kept, so they can still be read after the stop.
    musicState_ = MusicState::Stopped;
}

void SilentBackend::setMusicVolume(float volume)
{
    record({.kind = CallKind::SetMusicVolume, .volume = volume});
    musicVolume_ = volume;
}

bool SilentBackend::playEffect(unsigned id, const std::string& path, const EffectParams& params)
{
    record({.kind = CallKind::PlayEffect, .file = path, .id = id, .loop = params.loop, .effect = params});
    // Replaces any entry under the same id, so a reused id starts unpaused.
    effects_[id] = Effect{path, params.loop, false};
    if (!params.loop) {
        oneShots_.push_back(id);
        // With a limit of 256, the 257th one-shot pushes out the first. Looping effects never
        // enter the queue.
        while (oneShots_.size() > ONE_SHOT_LIMIT) {
            forget(oneShots_.front());
            oneShots_.pop_front();
        }
    }
    return true;
}

void SilentBackend::pauseEffect(unsigned id)
{
    record({.kind = CallKind::PauseEffect, .id = id});
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
}

void SilentBackend::resumeEffect(unsigned id)
{
    record({.kind = CallKind::ResumeEffect, .id = id});
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
}

void SilentBackend::stopEffect(unsigned id)
{
    record({.kind = CallKind::StopEffect, .id = id});
    forget(id);
}

void SilentBackend::pauseAllEffects()
{
    record({.kind = CallKind::PauseAllEffects});
    for (auto& [id, effect] : effects_)
        effect.paused = true;
}

void SilentBackend::resumeAllEffects()
{
    record({.kind = CallKind::ResumeAllEffects});
    for (auto& [id, effect] : effects_)
        effect.paused = false;
}

void SilentBackend::stopAllEffects()
{
    record({.kind = CallKind::StopAllEffects});
    effects_.clear();
    // Cleared together with the map, so old ids do not use up the limit for later one-shots.
    oneShots_.clear();
}

EffectState SilentBackend::effectState(unsigned id) const
{
    auto it = effects_.find(id);
    // An id that never played and one that has ended look the same here.
    if (it == effects_.end()) return EffectState::Gone;
    return it->second.paused ? EffectState::Paused : EffectState::Playing;
}

bool SilentBackend::isEffectLooping(unsigned id) const
{
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.loop;
}

bool SilentBackend::preloadEffect(const std::string& path)
{
    record({.kind = CallKind::PreloadEffect, .file = path});
    preloaded_.insert(path);
    return true;
}

void SilentBackend::unloadEffect(const std::string& path)
{
    record({.kind = CallKind::UnloadEffect, .file = path});
    preloaded_.erase(path);
    // Unloading also ends the effects playing or paused from that file; no StopEffect call is
    // recorded for them.
    std::erase_if(effects_, [&](const auto& entry) { return entry.second.file == path; });
}

void SilentBackend::setEffectsVolume(float volume)
{
    record({.kind = CallKind::SetEffectsVolume, .volume = volume});
    effectsVolume_ = volume;
}

std::vector<SilentBackend::Call> SilentBackend::callsOf(CallKind kind) const
{
    std::vector<Call> out;
    for (const Call& call : calls_)
        if (call.kind == kind) out.push_back(call);
    return out;
}

std::vector<unsigned> SilentBackend::activeEffects() const
{
    std::vector<unsigned> ids;
    for (const auto& [id, effect] : effects_)
        ids.push_back(id);
    return ids;
}

std::string SilentBackend::effectFile(unsigned id) const
{
    auto it = effects_.find(id);
    return it == effects_.end() ? std::string() : it->second.file;
}

void SilentBackend::finishEffect(unsigned id)
{
    forget(id);
}

} // namespace engine
