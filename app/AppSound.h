#pragma once

#include "app/SoundNames.h"

#include <string>
#include <vector>

namespace engine {
class Audio;
class Store;
} // namespace engine

// The game's sound: the one music track, named sound effects, the looping effects that
// pause with the game (the heavy rain), and four effects that the game may ask for many
// times a second — the collision warning and the three weapon sounds — which are
// rate-limited so that each plays at most once per its interval.
//
// Effects are "sounds/<name>.ogg", the music "music/track-main.mp3" in a loop, both handed
// to the engine's audio player. The two switches "soundOn" and "musicOn" are read from the
// store at creation and written whenever they change.
//
// Rate-limited channels: a request (with the caller's game time) is queued, minus the
// channel's offset; once per frame update(time, dt) counts each channel's countdown down by
// dt, and when it runs below 0 the countdown starts again at the interval and, if any queued
// request is due (its time before `time`), the effect plays once and the due requests go.
//
// One instance for the life of the process, created at launch.
class AppSound {
public:
    // Music states.
    static constexpr int MUSIC_PAUSED = 0;
    static constexpr int MUSIC_PLAYING = 1;
    static constexpr int MUSIC_STOPPED = 2;

    static constexpr const char* MUSIC_FILE = "music/track-main.mp3";

    static AppSound* getInstance();

    // An instance of its own on the given player and store (for tests; the game uses
    // getInstance()). Reads the switches, preloads the game's effects and starts the music
    // when it is on.
    AppSound(engine::Audio& audio, engine::Store& store);
    AppSound(const AppSound&) = delete;
    AppSound& operator=(const AppSound&) = delete;

    // Plays the effect once; its id, or -1 with sound off.
    int playSound(const char* name);

    // Starts a looping effect, or, with sound off, remembers it for the next
    // resumeSoundsInLoop() with sound on.
    void playSoundInLoop(const char* name);
    void pauseSoundsInLoop();
    // With sound off, pauses the loops instead. With sound on, resumes them and starts the
    // ones asked for while sound was off.
    void resumeSoundsInLoop();
    void stopSoundsInLoop();

    // Requests on the rate-limited channels, at the caller's game time.
    void playCollisionWarning(float time);
    void playMachineGun(float time);
    void playRocket(float time);
    void playLaser(float time);
    // Once per frame from the game loop, with the game time and the frame time.
    void update(float time, float dt);

    void setSound(bool on);
    void setMusic(bool on);
    bool getSoundStatus() const { return soundOn; }
    bool getMusicStatus() const { return musicOn; }
    int getMusicState() const { return musicState; }

    void playMusic();
    void resumeMusic();
    void pauseMusic();
    void stopMusic();

    void preloadGameSounds();

private:
    // One rate-limited effect: its queued request times and its countdown.
    struct Channel {
        const char* effect;
        float interval;
        // Subtracted from every request time: weapon requests are due at once.
        float offset;
        float countdown;
        std::vector<float> requests;

        Channel(const char* effectName, float minInterval, float requestOffset, float firstCountdown)
            : effect(effectName), interval(minInterval), offset(requestOffset), countdown(firstCountdown)
        {
        }
    };

    std::string effectFile(const char* name) const;
    void request(Channel& channel, float time);
    void tick(Channel& channel, float time, float dt);

    engine::Audio& audio_;
    engine::Store& store_;

    std::string fileExtension = ".ogg";
    std::string soundFolder = "sounds/";
    Channel warningQueue{Sound::COLLISION_WARNING, 0.32f, 0.0f, 0.32f};
    Channel machineGunQueue{Sound::MACHINE_GUN, 0.069f, 0.069f, 0.069f};
    Channel rocketQueue{Sound::ROCKET, 0.238f, 0.238f, 0.238f};
    // The laser's first request plays on the next frame.
    Channel laserQueue{Sound::LASER, 0.0915f, 0.0915f, 0.0f};
    std::vector<int> loopIds;
    std::vector<std::string> pendingLoops;
    bool soundOn = true;
    bool musicOn = true;
    int musicState = MUSIC_STOPPED;
};
