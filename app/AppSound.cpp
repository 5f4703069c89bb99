/*
 * Plays effects, loops and music through the engine's audio player, subject to the two stored
 * switches. Single effects go out at once; loops are tracked by the ids the player returns, or by
 * name while sound is off; requests on the four limited channels wait in queues until update runs
 * tick on them. Music is a small state machine in musicState, which the play, pause and stop
 * methods check before they call the player.
 */
#include "app/AppSound.h"

#include "app/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/io/Store.h"

#include <algorithm>

AppSound* AppSound::getInstance()
{
    static AppSound* instance = new AppSound(*engine::Audio::getInstance(), engine::Store::getInstance());
    return instance;
}

AppSound::AppSound(engine::Audio& audio, engine::Store& store) : audio_(audio), store_(store)
{
    soundOn = StoredKeys::SOUND_ON.get(store_);
    musicOn = StoredKeys::MUSIC_ON.get(store_);
    preloadGameSounds();
    // Both musicOn and this state must be set before playMusic, which returns with the switch off
    // and starts the track only from the stopped state.
    musicState = MUSIC_STOPPED;
    if (musicOn) playMusic();
}

std::string AppSound::effectFile(const char* name) const
{
    return soundFolder + (name ? name : "") + fileExtension;
}

int AppSound::playSound(const char* name)
{
    if (!soundOn) return -1;
    return int(audio_.playEffect(effectFile(name), false, 1.0f, 0.0f, 1.0f));
}

// --- looping effects ----------------------------------------------------------------------

void AppSound::playSoundInLoop(const char* name)
{
    if (soundOn)
        loopIds.push_back(int(audio_.playEffect(effectFile(name), true, 1.0f, 0.0f, 1.0f)));
    else
        pendingLoops.push_back(name ? name : "");
}

void AppSound::pauseSoundsInLoop()
{
    for (int id : loopIds)
        audio_.pauseEffect(engine::Audio::EffectId(id));
}

void AppSound::resumeSoundsInLoop()
{
    if (!soundOn) {
        pauseSoundsInLoop();
        return;
    }
    for (int id : loopIds)
        audio_.resumeEffect(engine::Audio::EffectId(id));
    std::vector<std::string> pending;
    // Emptying the member first keeps these loops from being started again on the next resume;
    // playSoundInLoop now records them in loopIds.
    pending.swap(pendingLoops);
    for (const std::string& name : pending)
        playSoundInLoop(name.c_str());
}

void AppSound::stopSoundsInLoop()
{
    for (int id : loopIds)
        audio_.stopEffect(engine::Audio::EffectId(id));
    loopIds.clear();
    pendingLoops.clear();
}

// --- rate-limited channels ----------------------------------------------------------------

void AppSound::request(Channel& channel, float time)
{
    // A laser request at 10.0 is stored as 9.9085, so an update at time 10.0 finds it due; a
    // collision warning, with offset 0, needs a later time.
    if (soundOn) channel.requests.push_back(time - channel.offset);
}

void AppSound::playCollisionWarning(float time)
{
    request(warningQueue, time);
}

void AppSound::playMachineGun(float time)
{
    request(machineGunQueue, time);
}

void AppSound::playRocket(float time)
{
    request(rocketQueue, time);
}

void AppSound::playLaser(float time)
{
    request(laserQueue, time);
}

void AppSound::tick(Channel& channel, float time, float dt)
{
    float countdown = channel.countdown - dt;
    if (!(countdown < 0)) {
        channel.countdown = countdown;
        return;
    }
    // The overshoot is dropped. With frames of 0.1 the warning's 0.32 runs 0.22, 0.12, 0.02,
    // -0.08, so it can play on every fourth frame. The countdown restarts even when nothing is
    // due.
    channel.countdown = channel.interval;
    // Requests at or after the current time stay queued for a later round.
    auto due = std::remove_if(channel.requests.begin(), channel.requests.end(),
                              [time](float t) { return t < time; });
    bool played = due != channel.requests.end();
    channel.requests.erase(due, channel.requests.end());
    // Requests queued before sound was switched off have been removed by now and are dropped
    // unheard.
    if (played && soundOn) playSound(channel.effect);
}

void AppSound::update(float time, float dt)
{
    // The order in which the channels are served is the order their effects start in.
    tick(rocketQueue, time, dt);
    tick(laserQueue, time, dt);
    tick(machineGunQueue, time, dt);
    tick(warningQueue, time, dt);
}

// --- switches and music -------------------------------------------------------------------

void AppSound::setSound(bool on)
{
    // Only the switch changes here: loops already running go on until one of the loop methods
    // pauses or stops them.
    soundOn = on;
    StoredKeys::SOUND_ON.set(on, store_);
}

void AppSound::setMusic(bool on)
{
    musicOn = on;
    StoredKeys::MUSIC_ON.set(on, store_);
    if (on)
        playMusic();
    else
        stopMusic();
}

void AppSound::playMusic()
{
    if (!musicOn) return;
    // The playing state matches neither branch, so a repeated call does not restart the track.
    if (musicState == MUSIC_PAUSED) {
        audio_.resumeMusic();
        musicState = MUSIC_PLAYING;
    } else if (musicState == MUSIC_STOPPED) {
        audio_.playMusic(MUSIC_FILE, true);
        musicState = MUSIC_PLAYING;
    }
}

void AppSound::resumeMusic()
{
    playMusic();
}

void AppSound::pauseMusic()
{
    if (musicState != MUSIC_PLAYING) return;
    audio_.pauseMusic();
    musicState = MUSIC_PAUSED;
}

void AppSound::stopMusic()
{
    if (musicState != MUSIC_PAUSED && musicState != MUSIC_PLAYING) return;
    audio_.stopMusic();
    musicState = MUSIC_STOPPED;
}

void AppSound::preloadGameSounds()
{
    for (const char* name : {Sound::COLLISION_WARNING, Sound::PLANE_SELECTED, Sound::PLANE_LANDED,
                             Sound::PLANE_CRASH, Sound::RUNWAY_SELECTED})
        audio_.preloadEffect(effectFile(name));
}
