#include "objects/Weather.h"

#include "app/AppSound.h"
#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

using engine::RefPtr;

namespace {

// tan 50°: how far rain falling at 130° travels down for each unit it travels sideways.
constexpr float TAN_50 = 1.1917535f;

} // namespace

RefPtr<Weather> Weather::createWeather(WeatherCondition condition)
{
    RefPtr<Weather> weather(new Weather());
    if (!weather->initWithTotalParticles(MAX_PARTICLES)) return nullptr;
    switch (condition) {
    case HEAVY_RAIN:
    case RAIN:
        if (!weather->heavyRain()) return nullptr;
        break;
    }
    return weather;
}

RefPtr<Weather> Weather::createForLevel(const LevelFileData& level)
{
    return createForLevel(level, engine::Store::getInstance());
}

RefPtr<Weather> Weather::createForLevel(const LevelFileData& level, const engine::Store& store)
{
    if (!StoredKeys::WEATHER_FX.get(store)) return nullptr;
    if (level.weather != HEAVY_RAIN_LEVEL_VALUE) return nullptr;
    return createWeather(HEAVY_RAIN);
}

bool Weather::heavyRain()
{
    // The texture first: without it there is no rain to hear either.
    if (!setTexture(TEXTURE)) return false;
    AppSound::getInstance()->playSoundInLoop(LOOP_SOUND);

    setDuration(DURATION_INFINITY);
    setGravity({0, 0});
    setAngle(-130);
    setAngleVar(5);
    setSpeed(700);
    setSpeedVar(0);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    setLife(1.25f);
    setLifeVar(0);
    setStartSize(150);
    setStartSizeVar(0);
    setEndSize(150);
    setEndSizeVar(0);
    setStartSpin(220);
    setStartSpinVar(0);
    setEndSpin(220);
    setEndSpinVar(0);
    // Colour components as the emitter's floats; the drawing clamps them to white.
    setStartColor({255, 255, 255, 1});
    setStartColorVar({0, 0, 0, 0});
    setEndColor({255, 255, 255, 1});
    setEndColorVar({0, 0, 0, 0});
    setEmissionRate(100);

    // Rain at 130° drifts H / tan 50° to the left on its way down, so the line it starts
    // from reaches that far beyond the right edge (100 short of it at both ends).
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    float reach = size.height / TAN_50 - 100 + size.width;
    setSourcePosition({(reach + 100) / 2, size.height});
    setPosVar({(reach - 100) / 2, 0});
    return true;
}
