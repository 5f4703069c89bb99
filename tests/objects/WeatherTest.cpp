/*
 * Checks the rain emitter from three sides: the settings it is built with, how its particles move
 * on a running scene, and whether a level's record brings it at all. The fixture prepares the
 * content files, an in-memory store and a fixed random seed, then puts a recording audio backend
 * in place. Tests build rain through Weather::createWeather or Weather::createForLevel and read
 * the emitter's getters and the recorded sound calls. The recorder keeps counting until it is
 * cleared, so a test that builds rain several times clears it before each build.
 */
#include "objects/Weather.h"
#include "support/LevelRecords.h"

#include "app/AppSound.h"
#include "app/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using engine::PropertyMap;
using engine::RefPtr;
using engine::SilentBackend;

namespace {

// Compared for exact equality with the file name in each recorded call, so a renamed sound has to
// be renamed here too or the loops counted drop to 0.
const std::string RAIN_SOUND = "sounds/heavy-rain-loop.ogg";

// The built content's textures (the build's assets/xxhdpi) on a 960 × 640 view, sounds on a
// silent player that records them.
class WeatherTest : public test::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::Files& files = engine::Files::getInstance();
        files.setAssetRoot(WEXMOOR_BUILD_DIR "/assets");
        files.setSearchPath("xxhdpi");
        engine::Store::open(":memory:");
        engine::Random::seed(11);
        auto backend = std::make_unique<SilentBackend>();
        // The raw pointer is taken before the move further down leaves `backend` empty. Audio owns
        // the player from then on, so `silent` may be used only while that backend is installed.
        silent = backend.get();
        AppSound::getInstance(); // made before the recorder goes in, so only the rain is heard
        AppSound::getInstance()->setSound(true);
        engine::Audio::getInstance()->setBackend(std::move(backend));
    }

    // The loops are stopped while the recorder is still installed; only then is the backend taken
    // out, and the director goes last. After the backend is replaced, `silent` must not be read.
    void TearDown() override
    {
        AppSound::getInstance()->stopSoundsInLoop();
        engine::Audio::getInstance()->setBackend(nullptr);
        DirectorFixture::TearDown();
    }

    // Counts the looping plays of the rain file since the last clearCalls(). A play of the same
    // file without the loop flag does not count.
    int rainLoopsStarted() const
    {
        int count = 0;
        for (const SilentBackend::Call& call : silent->callsOf(SilentBackend::CallKind::PlayEffect))
            if (call.file == RAIN_SOUND && call.loop) ++count;
        return count;
    }

    SilentBackend* silent = nullptr;
};

TEST_F(WeatherTest, heavy_rain_has_its_emitter_settings_texture_and_looping_sound)
{
    // Both conditions are held to the same emitter, so a change that sets RAIN apart from
    // HEAVY_RAIN fails here.
    for (Weather::WeatherCondition condition : {Weather::HEAVY_RAIN, Weather::RAIN}) {
        // Without this the second pass would still see the first pass's loop and count 2 instead
        // of 1.
        silent->clearCalls();
        RefPtr<Weather> rain = Weather::createWeather(condition);
        ASSERT_TRUE(rain) << condition;
        EXPECT_EQ(rainLoopsStarted(), 1);
        EXPECT_TRUE(rain->getTexture());
        EXPECT_EQ(rain->getTotalParticles(), 100u);
        EXPECT_EQ(rain->getDuration(), engine::ParticleSystem::DURATION_INFINITY);
        EXPECT_EQ(rain->getGravity(), engine::Vec2(0, 0));
        // −130° with a variance of 5 spreads the streaks from −135° to −125°, the range the stage
        // test measures on live particles.
        EXPECT_EQ(rain->getAngle(), -130);
        EXPECT_EQ(rain->getAngleVar(), 5);
        EXPECT_EQ(rain->getSpeed(), 700);
        EXPECT_EQ(rain->getSpeedVar(), 0);
        EXPECT_EQ(rain->getRadialAccel(), 0);
        EXPECT_EQ(rain->getRadialAccelVar(), 0);
        EXPECT_EQ(rain->getTangentialAccel(), 0);
        EXPECT_EQ(rain->getTangentialAccelVar(), 0);
        EXPECT_EQ(rain->getLife(), 1.25f);
        EXPECT_EQ(rain->getLifeVar(), 0);
        EXPECT_EQ(rain->getStartSize(), 150);
        EXPECT_EQ(rain->getEndSize(), 150);
        EXPECT_EQ(rain->getStartSizeVar(), 0);
        EXPECT_EQ(rain->getEndSizeVar(), 0);
        EXPECT_EQ(rain->getStartSpin(), 220);
        EXPECT_EQ(rain->getEndSpin(), 220);
        EXPECT_EQ(rain->getStartSpinVar(), 0);
        EXPECT_EQ(rain->getEndSpinVar(), 0);
        EXPECT_EQ(rain->getStartColor(), engine::Color4F(255, 255, 255, 1));
        EXPECT_EQ(rain->getEndColor(), engine::Color4F(255, 255, 255, 1));
        EXPECT_EQ(rain->getStartColorVar(), engine::Color4F(0, 0, 0, 0));
        EXPECT_EQ(rain->getEndColorVar(), engine::Color4F(0, 0, 0, 0));
        EXPECT_EQ(rain->getEmissionRate(), 100);
    }
}

TEST_F(WeatherTest, the_source_line_reaches_past_the_right_edge_by_the_slant_of_the_fall)
{
    // T = 640 / tan 50° − 100 + 960 = 1397.02: the line runs from x = 100 to x = T at y = 640.
    RefPtr<Weather> rain = Weather::createWeather(Weather::HEAVY_RAIN);
    ASSERT_TRUE(rain);
    // 1.1917535 is tan 50°, the slope of a fall at −130°. A streak drifts 640 / 1.1917535 = 537.02
    // to the left on its way down, so one that starts at x = 1397.02 reaches the bottom at 860,
    // which is 100 short of the right edge. The emitter stores the line as centre and half length:
    // (1397.02 + 100) / 2 = 748.51 and (1397.02 − 100) / 2 = 648.51.
    float t = 640 / 1.1917535f - 100 + 960;
    EXPECT_NEAR(rain->getSourcePosition().x, (t + 100) / 2, 1e-3);
    EXPECT_EQ(rain->getSourcePosition().y, 640);
    EXPECT_NEAR(rain->getPosVar().x, (t - 100) / 2, 1e-3);
    EXPECT_EQ(rain->getPosVar().y, 0);

    // On a wider screen the line grows with it.
    director->setFrameSize({1136, 640});
    director->setDesignResolutionSize({960, 640});
    float visibleWidth = director->getVisibleSize().width;
    RefPtr<Weather> wide = Weather::createWeather(Weather::HEAVY_RAIN);
    ASSERT_TRUE(wide);
    // The left end stays at x = 100 and only the right end follows the width, so the centre moves
    // by half of what the screen gains: 176 more would move it by 88.
    EXPECT_NEAR(wide->getSourcePosition().x - rain->getSourcePosition().x, (visibleWidth - 960) / 2, 1e-3);
}

TEST_F(WeatherTest, on_stage_it_rains_down_and_to_the_left_up_to_its_hundred_streaks)
{
    RefPtr<engine::Scene> scene = engine::Scene::create();
    director->runWithScene(scene);
    RefPtr<Weather> rain = Weather::createWeather(Weather::HEAVY_RAIN);
    ASSERT_TRUE(rain);
    scene->addChild(rain);
    // 100 a second for 1.25 s each would be 125 at once: the cap holds it at 100.
    size_t most = 0;
    // The count is sampled after every step because the peak is wanted: a moment above 100 that
    // had passed by the last frame would otherwise go unseen.
    for (int i = 0; i < 180; ++i) {
        steps(1);
        most = std::max(most, rain->getParticleCount());
    }
    EXPECT_EQ(most, 100u);
    for (const engine::ParticleSystem::Particle& p : rain->getParticles()) {
        // The direction is turned back into degrees; the extra 0.001 on each bound allows for
        // float rounding. The length stays at 700 because the speed has no variance and gravity
        // and both accelerations are 0.
        float angle = std::atan2(p.direction.y, p.direction.x) * 180 / 3.14159265f;
        EXPECT_GE(angle, -135.001f);
        EXPECT_LE(angle, -124.999f);
        EXPECT_NEAR(p.direction.length(), 700, 1e-2);
    }

    // Paused with the game, the rain stands still.
    rain->pause();
    // A copy taken before the steps, so the later positions are compared with the old ones and not
    // with themselves.
    std::vector<engine::ParticleSystem::Particle> before = rain->getParticles();
    steps(30);
    // Has to be an ASSERT: the loop below indexes the live particles by the size of the copy.
    ASSERT_EQ(rain->getParticles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(rain->getParticles()[i].pos, before[i].pos);
}

// The weather text must match exactly: "rain" and "Heavy Rain" bring nothing, although
// createWeather(RAIN) builds an emitter when called directly.
TEST_F(WeatherTest, a_level_rains_only_for_heavy_rain_with_weather_effects_on)
{
    struct Case {
        const char* weather; // null: no key
        bool effectsOn;
        bool rains;
    };
    // A store of its own, handed to both the setting and createForLevel. The flag is written anew
    // in each pass, so no case inherits the one before.
    engine::Store store(":memory:");
    for (const Case& c :
         {Case{"heavy rain", true, true}, Case{"heavy rain", false, false}, Case{"rain", true, false},
          Case{"Heavy Rain", true, false}, Case{"", true, false}, Case{nullptr, true, false}}) {
        silent->clearCalls();
        StoredKeys::WEATHER_FX.set(c.effectsOn, store);
        // The clouds entry keeps the record from being empty in the case that has no weather key.
        PropertyMap level{{"clouds", 3}};
        if (c.weather) level["weather"] = c.weather;
        RefPtr<Weather> weather = Weather::createForLevel(test::levelRecord(level), store);
        EXPECT_EQ(bool(weather), c.rains) << (c.weather ? c.weather : "(none)") << ", fx " << c.effectsOn;
        // The sound is tied to the object: a level that gets no weather must not start the loop
        // either.
        EXPECT_EQ(rainLoopsStarted(), c.rains ? 1 : 0);
    }
    // A fresh install has the effects on.
    engine::Store fresh(":memory:");
    EXPECT_TRUE(Weather::createForLevel(test::levelRecord(PropertyMap{{"weather", "heavy rain"}}), fresh));
}

TEST_F(WeatherTest, no_rain_texture_no_weather_and_no_sound)
{
    // The texture goes out of the cache first; a copy loaded by an earlier test could otherwise
    // satisfy the lookup despite the wrong search path.
    engine::TextureCache::getInstance().removeTextureForKey(Weather::TEXTURE);
    engine::Files::getInstance().setSearchPath("no-such-density");
    // EXPECT and not ASSERT, so that a failure still reaches the line that restores the search
    // path on the shared Files instance.
    EXPECT_FALSE(Weather::createWeather(Weather::HEAVY_RAIN));
    EXPECT_EQ(rainLoopsStarted(), 0);
    engine::Files::getInstance().setSearchPath("xxhdpi");
}

} // namespace
