#pragma once

#include "app/SoundNames.h"
#include "data/LevelFileData.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Store;
}

// The heavy rain of a stormy level: slanted streaks falling over the whole scene at 130°
// (down and to the left), drawn above everything else, with the rain's looping sound.
//
// A particle emitter of at most 100 streaks in design units, y up: the streaks start along a
// line above the top edge that reaches far enough right for rain falling at that slant to
// cover every point of the screen. The emitter runs on its own scheduled update, so pausing
// the node (the scene does when a game ends) freezes the rain; the sound is one of AppSound's
// looping effects, which pause and resume with the game.
//
// The scene adds the emitter as its topmost child and keeps a plain pointer to it.
class Weather : public engine::ParticleSystem {
public:
    // The conditions a level can ask for. Both draw the heavy rain.
    enum WeatherCondition { HEAVY_RAIN = 0, RAIN = 1 };

    // The level file's "weather" text that brings the heavy rain.
    static constexpr const char* HEAVY_RAIN_LEVEL_VALUE = "heavy rain";
    static constexpr unsigned MAX_PARTICLES = 100;
    static constexpr const char* TEXTURE = "textures/rain.png";
    static constexpr const char* LOOP_SOUND = Sound::HEAVY_RAIN_LOOP;

    // An emitter set up for the condition and already raining, its sound started; null when
    // the particle system cannot be set up or the rain texture does not load (then no sound
    // starts either).
    static engine::RefPtr<Weather> createWeather(WeatherCondition condition);

    // The weather a level asks for: heavy rain when its "weather" is "heavy rain" and the
    // player's weather effects are on (the store's "weatherFx", the process-wide store
    // unless given); null otherwise.
    static engine::RefPtr<Weather> createForLevel(const LevelFileData& level);
    static engine::RefPtr<Weather> createForLevel(const LevelFileData& level, const engine::Store& store);

    // Loads the texture, starts the sound and sets the emitter for rain across the visible
    // area; false (and nothing started) when the texture does not load.
    bool heavyRain();

    // Public only so the create helper can reach it: use createWeather().
    Weather() = default;
};
