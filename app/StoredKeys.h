#pragma once

#include <string>

namespace engine {
class Store;
}

// The keys the game keeps in the persistent key-value store, each with the type it is read
// and written as and its default (what a fresh install reads). Code that touches the store
// goes through these, so no key is spelt twice and no default differs between readers.
// Every accessor takes the store to use, the process-wide one unless told otherwise.

// A true/false switch or flag, stored as a bool.
class BoolKey {
public:
    BoolKey(std::string name, bool defaultValue) : name_(std::move(name)), default_(defaultValue) {}
    const std::string& name() const { return name_; }
    bool defaultValue() const { return default_; }
    bool get(const engine::Store& store) const;
    bool get() const;
    void set(bool value, engine::Store& store) const;
    void set(bool value) const;

private:
    std::string name_;
    bool default_;
};

// A small whole number, stored as an int.
class IntKey {
public:
    IntKey(std::string name, int defaultValue) : name_(std::move(name)), default_(defaultValue) {}
    const std::string& name() const { return name_; }
    int defaultValue() const { return default_; }
    int get(const engine::Store& store) const;
    int get() const;
    void set(int value, engine::Store& store) const;
    void set(int value) const;

private:
    std::string name_;
    int default_;
};

// Text, stored as a string.
class TextKey {
public:
    TextKey(std::string name, std::string defaultValue)
        : name_(std::move(name)), default_(std::move(defaultValue))
    {
    }
    const std::string& name() const { return name_; }
    const std::string& defaultValue() const { return default_; }
    std::string get(const engine::Store& store) const;
    std::string get() const;
    void set(const std::string& value, engine::Store& store) const;
    void set(const std::string& value) const;

private:
    std::string name_;
    std::string default_;
};

// A counter that may outgrow an int, stored as decimal text (default "0"). Read with the C
// library's decimal conversion: a stored value that holds no number reads as 0.
class CounterKey {
public:
    explicit CounterKey(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    long get(const engine::Store& store) const;
    long get() const;
    void set(long value, engine::Store& store) const;
    void set(long value) const;

private:
    std::string name_;
};

namespace StoredKeys {

// Settings.
inline const BoolKey SOUND_ON{"soundOn", true};
inline const BoolKey MUSIC_ON{"musicOn", true};
inline const BoolKey WEATHER_FX{"weatherFx", true};
// Runway colours told apart under red-green colour blindness (AppData's palette).
inline const BoolKey COLOUR_BLIND{"colourBlind", false};
// The in-game pause and speed controls swapped, pause under the left thumb.
inline const BoolKey LEFT_HANDED{"leftHanded", false};
// "english", "german", "spanish" or "deviceLanguage" (follow the device).
inline const TextKey APP_LANGUAGE{"appLanguage", "deviceLanguage"};

// Flags and positions of the pages.
inline const BoolKey SHOW_FIRST_TIME_TUTORIAL{"SHOW_FIRST_TIME_TUTORIAL", true};
// How often the rating request was shown; above 0 it is not shown again.
inline const IntKey RATE_REQUEST{"rateRequest", 0};
// Index of the level the level selection centres when it opens.
inline const IntKey LAST_LEVEL_FOCUS{"LAST_LEVEL_FOCUS", 0};

// Lifetime statistics.
inline const IntKey TOP_PLANES_IN_THE_AIR{"topPlanesInTheAir", 0};
inline const CounterKey TOTAL_GAMES_PLAYED{"totalGamesPlayed"};
inline const CounterKey TOTAL_PLANES_LANDED{"totalPlanesLanded"};
inline const CounterKey TOTAL_ENEMIES_SHUT_DOWN{"totalEnemiesShutDown"};
inline const CounterKey TOTAL_BULLETS_FIRED{"totalBulletsFired"};
inline const CounterKey TOTAL_BULLETS_HIT_TARGET{"totalBulletsHitTarget"};
inline const CounterKey TOTAL_ROCKETS_FIRED{"totalRocketsFired"};
inline const CounterKey TOTAL_ROCKETS_HIT_TARGET{"totalRocketsHitTarget"};
inline const CounterKey TOTAL_MISSILES_FIRED{"totalMissilesFired"};
inline const CounterKey TOTAL_MISSILES_HIT_TARGET{"totalMissilesHitTarget"};
inline const CounterKey TOTAL_NUKES_FIRED{"totalNukesFired"};
inline const CounterKey TOTAL_NUKES_HIT_TARGET{"totalNukesHitTarget"};
// The record of the levels played; the achievements own its encoding.
inline const TextKey LEVELS_PLAYED{"levelsPlayed", ""};

// The game in play, kept to be resumed after the app was closed: a recorded game's text.
inline const TextKey RESUME_GAME{"resumeGame", ""};

// A level's record: "landed,extra1,extra2" in decimal, "0,0,0" when the level has none.
TextKey highScore(int levelNumber);
// Whether the achievement of this id is unlocked.
BoolKey achievement(const std::string& achievementId);

} // namespace StoredKeys
