/*
 * Pins down the names, defaults and stored forms of the persistent settings. The tests that read
 * or write open an in-memory store of their own and hand it to the keys, so no value leaks from
 * one test to the next. Names and formats are compared with literals, because a changed key or
 * type would no longer match values already saved.
 */
#include "app/StoredKeys.h"

#include "engine/io/Store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StoredKeysTest, a_fresh_install_reads_every_default)
{
    engine::Store store(":memory:");
    using namespace StoredKeys;

    EXPECT_TRUE(SOUND_ON.get(store));
    EXPECT_TRUE(MUSIC_ON.get(store));
    EXPECT_TRUE(WEATHER_FX.get(store));
    EXPECT_TRUE(SHOW_FIRST_TIME_TUTORIAL.get(store));
    EXPECT_EQ(APP_LANGUAGE.get(store), "deviceLanguage");
    EXPECT_EQ(RATE_REQUEST.get(store), 0);
    EXPECT_EQ(LAST_LEVEL_FOCUS.get(store), 0);
    EXPECT_EQ(TOP_PLANES_IN_THE_AIR.get(store), 0);
    EXPECT_EQ(LEVELS_PLAYED.get(store), "");
    for (const CounterKey* counter :
         {&TOTAL_GAMES_PLAYED, &TOTAL_PLANES_LANDED, &TOTAL_ENEMIES_SHUT_DOWN, &TOTAL_BULLETS_FIRED,
          &TOTAL_BULLETS_HIT_TARGET, &TOTAL_ROCKETS_FIRED, &TOTAL_ROCKETS_HIT_TARGET, &TOTAL_MISSILES_FIRED,
          &TOTAL_MISSILES_HIT_TARGET, &TOTAL_NUKES_FIRED, &TOTAL_NUKES_HIT_TARGET})
        EXPECT_EQ(counter->get(store), 0) << counter->name();
    // A level without a score reads as three zeros, not as empty text, so a reader still finds
    // three fields.
    EXPECT_EQ(highScore(7).get(store), "0,0,0");
    EXPECT_FALSE(achievement("first-landing").get(store));
    // Reading wrote nothing.
    EXPECT_FALSE(store.hasKey("soundOn"));
}

TEST(StoredKeysTest, names_are_the_stores_keys)
{
    EXPECT_EQ(StoredKeys::SOUND_ON.name(), "soundOn");
    EXPECT_EQ(StoredKeys::TOTAL_ENEMIES_SHUT_DOWN.name(), "totalEnemiesShutDown");
    EXPECT_EQ(StoredKeys::TOTAL_NUKES_HIT_TARGET.name(), "totalNukesHitTarget");
    // The level number becomes part of the key, giving each level its own entry.
    EXPECT_EQ(StoredKeys::highScore(7).name(), "high-score-level-7");
    EXPECT_EQ(StoredKeys::highScore(11).name(), "high-score-level-11");
    EXPECT_EQ(StoredKeys::achievement("ace").name(), "achievement_ace");
}

TEST(StoredKeysTest, values_round_trip_with_their_store_types)
{
    engine::Store store(":memory:");
    StoredKeys::MUSIC_ON.set(false, store);
    StoredKeys::RATE_REQUEST.set(3, store);
    StoredKeys::APP_LANGUAGE.set("german", store);
    StoredKeys::highScore(2).set("12,0,0", store);
    EXPECT_FALSE(StoredKeys::MUSIC_ON.get(store));
    EXPECT_EQ(StoredKeys::RATE_REQUEST.get(store), 3);
    EXPECT_EQ(StoredKeys::APP_LANGUAGE.get(store), "german");
    EXPECT_EQ(StoredKeys::highScore(2).get(store), "12,0,0");
    // This number is stored as an integer, unlike the counters, which are stored as text.
    EXPECT_EQ(store.getValueForKey("rateRequest").getType(), engine::PropertyValue::Type::Int);
}

TEST(StoredKeysTest, counters_are_decimal_text_and_junk_reads_as_zero)
{
    engine::Store store(":memory:");
    // Five billion is above 2147483647, the 32-bit limit, so a narrower integer anywhere on the
    // way to text or back would show up here.
    StoredKeys::TOTAL_PLANES_LANDED.set(5000000000L, store);
    EXPECT_EQ(store.getValueForKey("totalPlanesLanded"), engine::PropertyValue("5000000000"));
    EXPECT_EQ(StoredKeys::TOTAL_PLANES_LANDED.get(store), 5000000000L);

    // A leading number counts and the rest is dropped, so "17 planes" gives 17; text without one
    // gives 0 and no error.
    const std::pair<const char*, long> stored[] = {
        {"42", 42}, {"17 planes", 17}, {"many", 0}, {"", 0}, {"-3", -3}};
    for (auto& [text, value] : stored) {
        store.setStringForKey("totalGamesPlayed", text);
        EXPECT_EQ(StoredKeys::TOTAL_GAMES_PLAYED.get(store), value) << text;
    }
}

} // namespace
