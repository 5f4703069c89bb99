// The fire-fighting mode on a real scene: the outbreaks and their cap, the fire areas, the
// fires' growth, power and fading, the fire-fighters' releases, the water that falls point by
// point, the count of fires put out, the record, and the two fire achievements earned by play.

#include "game/GameSceneFixture.h"

#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/TextKeys.h"
#include "game/GameFires.h"
#include "interface/GameScore.h"
#include "objects/FireFighterPlane.h"
#include "objects/FireFighterWaterDrop.h"
#include "objects/ForestFire.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "progress/Achievements.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::RefPtr;
using engine::Vec2;

// Checks the fire-fighting mode by playing it: a test starts the scene, sets up fires and
// aircraft, steps the game and reads the fires' power, the water in the air and the counts. Water
// reaches a fire in two ways: some tests hand it straight to the game at a chosen point, while
// others let an aircraft release it and wait for the points to land. Either way it lowers a fire's
// power, and a fire that goes below zero is counted and fades out. Fields such as the cap, the
// outbreak timer and an aircraft's cooldown are set directly, to reach a moment without waiting
// for it.
constexpr int FIRE_LEVEL = 6;
// The water centre of a fire lies this far above its position.
const Vec2 WATER_OFFSET(0, ForestFire::CIRCLE_Y);

// Keeps the scene's game as a GameFires and wraps the placing of fires and aircraft. After start()
// one fire burns and the cap is 2, so tests that need more fires at once raise maxFires first.
class GameFiresTest : public test::GameSceneFixture {
protected:
    // Has to come first in a test: fires is null until the cast succeeds, and the other helpers
    // use it.
    void start()
    {
        playFixture("fires", FIRE_LEVEL);
        fires = dynamic_cast<GameFires*>(game);
        ASSERT_NE(fires, nullptr);
    }

    // A fire at p (p is its position; the water counts round p + WATER_OFFSET).
    ForestFire* fireAt(Vec2 p)
    {
        // The size is compared because back() would otherwise return an older fire when no new one
        // was added; that case is reported as null.
        const size_t before = fires->fires.size();
        fires->addForestFire(p);
        return fires->fires.size() == before ? nullptr : fires->fires.back().get();
    }

    FireFighterPlane* fighterAt(Vec2 p, float angle = 0, const char* model = "AT-802")
    {
        // Gives null when the aircraft built is not a fire-fighter, so a non-null result also
        // proves its type.
        return dynamic_cast<FireFighterPlane*>(addPlane(p.x, p.y, angle, model));
    }

    // Steps of 1/60 s until `done` holds; false when it did not within `seconds`.
    bool runUntil(const std::function<bool()>& done, float seconds)
    {
        // The condition is asked before each step and once more after the last, so 3 seconds mean
        // up to 180 steps and 181 checks. A condition that records something on the way sees every
        // frame.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            steps(1);
        }
        return done();
    }

    std::string firesOut(long count) const
    {
        // Builds the expected text from the same language entry that the game's counter should
        // use, so the tests hold no wording of their own.
        return formatString(AppLanguage::getInstance()->getString(Text::GameScore::FIRES_DOWN).c_str(),
                            count);
    }

    // Every release's water has landed and the trails are gone.
    bool waterLanded() const { return fires->waterDrops.empty(); }

    GameFires* fires = nullptr;
};

TEST_F(GameFiresTest, the_fire_level_plays_the_fire_mode_with_a_fire_at_once)
{
    start();
    EXPECT_FALSE(fires->weaponsEnabled);
    EXPECT_TRUE(fires->displayExtraInformationOnGameOver());
    EXPECT_EQ(fires->maxFires, 2);
    // The fixture's time between outbreaks is far longer than these tests play, so no further fire
    // appears unless a test shortens the timer.
    EXPECT_EQ(fires->fireTimer, 1000.0f);
    ASSERT_EQ(fires->fires.size(), 1u);
    const engine::Size visible = director->getVisibleSize();
    // The fixture's one area has radius 0.
    EXPECT_EQ(fires->fires[0]->getPosition(), Vec2(visible.width - 200, visible.height - 150));
    EXPECT_EQ(fires->fires[0]->getParent(), fires->fireLayer);
    EXPECT_EQ(fires->findFireWithId(fires->fires[0]->objectId), fires->fires[0].get());
    EXPECT_EQ(fires->getExtraCounter(), firesOut(0));
    // Every aircraft of the mode is a fire-fighter.
    EXPECT_NE(fighterAt({100, 100}, 0, "Firehawk"), nullptr);
}

TEST_F(GameFiresTest, a_fire_grows_to_full_size_in_twelve_seconds_and_burns_on)
{
    start();
    ForestFire* fire = fires->fires[0].get();
    EXPECT_EQ(fire->getScale(), 0);
    // 11.9 seconds give a growth of 1.19, which is 0.1 a second, so the fire is still just short
    // of its full size.
    steps(119, 0.1f);
    EXPECT_EQ(fire->phase, ForestFire::PHASE_GROWING);
    EXPECT_NEAR(fire->growth, 1.19f, 1e-3f);
    steps(2, 0.1f);
    EXPECT_EQ(fire->phase, ForestFire::PHASE_BURNING);
    // Compared exactly: the growth is set to its limit when it gets there and does not keep the
    // sum of the steps.
    EXPECT_EQ(fire->growth, ForestFire::MAX_GROWTH);
    EXPECT_FLOAT_EQ(fire->getScale(), ForestFire::MAX_GROWTH);
    // Ten more seconds without water: a fire does not burn out by itself.
    steps(100, 0.1f);
    EXPECT_EQ(fire->phase, ForestFire::PHASE_BURNING);
    EXPECT_TRUE(fire->alive);
}

TEST_F(GameFiresTest, the_cap_holds_while_a_fire_burns_or_fades_though_the_timer_restarts)
{
    start();
    fires->maxFires = 1;
    ForestFire* fire = fires->fires[0].get();
    // Shorter than one frame of 1/60 s, so the timer runs out in the very next step.
    fires->fireTimer = 0.01f;
    steps(1);
    EXPECT_EQ(fires->fires.size(), 1u);
    // The timer starts again from the full 1000 even though the cap let no fire in, and the 0.007
    // s by which it overran is not taken off.
    EXPECT_NEAR(fires->fireTimer, 1000.0f, 1e-3f);

    // Puts the fire out directly, with no water involved, so that it is fading when the timer next
    // runs out.
    fire->fireDown(0);
    fires->fireTimer = 0.01f;
    steps(1);
    EXPECT_EQ(fires->fires.size(), 1u) << "a fading fire still counts";
    // Fading takes about 255 frames, a little over four seconds, so six seconds are enough.
    ASSERT_TRUE(runUntil([&] { return fires->fires.empty(); }, 6));
    fires->fireTimer = 0.01f;
    steps(1);
    EXPECT_EQ(fires->fires.size(), 1u);
}

TEST_F(GameFiresTest, water_counts_only_strictly_inside_the_fire_circle)
{
    start();
    struct Case {
        Vec2 offset; // from the water centre
        bool counts;
    };
    // The radius is 20 and the edge itself is outside: (-12, -16) is exactly 20 away and does not
    // count, while (14, 14) is about 19.8 away and does.
    const Case cases[] = {
        {{0, 0}, true},      {{19.9f, 0}, true}, {{0, -19.9f}, true}, {{20, 0}, false},  {{0, 20}, false},
        {{-12, -16}, false}, {{14, 14}, true},   {{0, -15}, true},    {{0, -35}, false},
    };
    for (const Case& c : cases) {
        // Clears the field before each case, so the water can reach one fire only and the cap
        // leaves room for it.
        fires->removeFiresFromGame();
        ForestFire* fire = fireAt({480, 320});
        ASSERT_NE(fire, nullptr);
        fires->putFireDown(fire->getPosition() + WATER_OFFSET + c.offset, 50, 0);
        // A hit takes the 50 from the starting 300; a miss leaves the 300 untouched.
        EXPECT_EQ(fire->power, c.counts ? 250.0f : 300.0f) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(GameFiresTest, a_fire_of_300_survives_three_drops_of_100_and_the_fourth_puts_it_out)
{
    start();
    ForestFire* fire = fires->fires[0].get();
    const Vec2 centre = fire->getPosition() + WATER_OFFSET;
    for (int i = 0; i < 3; ++i)
        fires->putFireDown(centre, 100, 0);
    // 300 - 3 x 100 = 0, and a fire goes out only below zero, so the fourth drop is the one that
    // counts.
    EXPECT_EQ(fire->power, 0);
    EXPECT_TRUE(fire->alive) << "nothing left is not yet put out";
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 0);

    fires->putFireDown(centre, 100, 0);
    EXPECT_FALSE(fire->alive);
    EXPECT_FALSE(fire->collidable);
    EXPECT_EQ(fire->phase, ForestFire::PHASE_PUT_OUT);
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 1);
    EXPECT_EQ(fires->getExtraCounter(), firesOut(1));

    // Water on a fading fire takes nothing and reports nothing.
    fires->putFireDown(centre, 100, 0);
    // Asks the fire itself, past the game's check of the position. The power stays at the -100
    // left by the fourth drop, so the fire refuses water on its own.
    fire->removePower(100, 0);
    EXPECT_EQ(fire->power, -100);
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 1);
}

TEST_F(GameFiresTest, a_fire_placed_near_the_border_is_pulled_in_twenty_units)
{
    start();
    const engine::Size visible = director->getVisibleSize();
    const float w = visible.width, h = visible.height;
    // A position is held to between 20 and the size less 20 on each axis separately: (-50, 300)
    // changes only in x. Points on that limit or inside it stay as they are.
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 0}, {20, 20}},        {{-50, 300}, {20, 300}}, {{w + 40, h - 5}, {w - 20, h - 20}},
        {{300, h}, {300, h - 20}}, {{20, 20}, {20, 20}},    {{w - 21, 21}, {w - 21, 21}},
    };
    // All six fires stay on the field together, so the cap must not stop them.
    fires->maxFires = 100;
    for (const auto& [asked, placed] : cases) {
        // A copy, because setClampedPosition writes the result back into its argument.
        Vec2 position = asked;
        ForestFire* fire = fireAt(asked);
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->getPosition(), placed) << asked.x << "," << asked.y;
        fire->setClampedPosition(position);
        EXPECT_EQ(position, placed) << "the position is changed in place";
    }
}

TEST_F(GameFiresTest, without_fire_areas_fires_break_out_in_the_middle_three_quarters)
{
    start();
    // The areas are static, so clearing them changes where random positions come from without
    // building the scene again.
    ForestFire::incomingAreas.clear();
    const engine::Size visible = director->getVisibleSize();
    const float halfWidth = visible.width / 2, halfHeight = visible.height / 2;
    bool left = false, right = false, below = false, above = false;
    for (int i = 0; i < 400; ++i) {
        const Vec2 p = ForestFire::getRandomPosition();
        // On a field 960 wide this allows x from 120 to 840, which is 360 to either side of the
        // middle.
        EXPECT_LE(std::abs(p.x - halfWidth), 0.75f * halfWidth);
        EXPECT_LE(std::abs(p.y - halfHeight), 0.75f * halfHeight);
        // The flags look for points in the outer part of the allowed range, beyond half of the
        // half width or height. They show that the positions really spread out and do not gather
        // in the middle.
        left |= p.x < halfWidth - 0.5f * halfWidth;
        right |= p.x > halfWidth + 0.5f * halfWidth;
        below |= p.y < halfHeight - 0.5f * halfHeight;
        above |= p.y > halfHeight + 0.5f * halfHeight;
    }
    EXPECT_TRUE(left && right && below && above);
    // The outbreak times spread both ways round the time.
    ForestFire::incomingTime = 10;
    // A time of 10 with a delta of 4 allows 6 to 14. Values below 9 and above 11 show that the
    // delta works in both directions.
    ForestFire::incomingTimeDelta = 4;
    bool early = false, late = false;
    for (int i = 0; i < 200; ++i) {
        const float t = ForestFire::getRandomTime();
        EXPECT_GE(t, 6);
        EXPECT_LE(t, 14);
        early |= t < 9;
        late |= t > 11;
    }
    EXPECT_TRUE(early && late);
}

TEST_F(GameFiresTest, a_fire_put_out_fades_a_step_a_frame_and_then_leaves_the_playfield)
{
    start();
    ForestFire* fire = fires->fires[0].get();
    // Keeps the fire alive after the game lets go of it, so that its parent can still be read at
    // the end.
    RefPtr<ForestFire> held = fire;
    fire->fireDown(0);
    engine::Sprite* flame = fire->flame;
    steps(1);
    // The fade goes by the time passed, one step of opacity for 1/60 s: 255 becomes 254, and the
    // frame of 1/30 s below takes two steps at once.
    EXPECT_EQ(flame->getOpacity(), 254);
    steps(1, 1.0f / 30);
    EXPECT_EQ(flame->getOpacity(), 252) << "two steps a frame at 30 frames a second";
    int frames = 0;
    while (fire->state != GameObject::STATE_REMOVE && frames < 600) {
        steps(1);
        ++frames;
    }
    // 252 more steps down to nothing, and one that would go below it.
    EXPECT_EQ(frames, 253);
    // Marking the fire and taking it out happen in different frames, so one more step is needed
    // before the list is empty.
    steps(1);
    EXPECT_TRUE(fires->fires.empty());
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(GameFiresTest, a_fire_fighter_releases_once_when_its_drop_is_ready)
{
    start();
    // The aircraft below is placed over this fire's water circle, since a release needs a fire
    // underneath.
    ForestFire* fire = fireAt({480, 305});
    FireFighterPlane* plane = fighterAt({480, 320}, 0);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->dropTime, 3.0f);
    EXPECT_EQ(plane->dropInterval, 5.0f);
    EXPECT_EQ(plane->dropPower, 10.0f);
    // A new aircraft starts with the full interval to wait, so it cannot release at the moment it
    // appears.
    EXPECT_EQ(plane->dropCooldown, plane->dropInterval);
    // Without speed it stays over the fire, so the cooldown alone decides when it releases.
    plane->speed = 0;
    steps(30);
    EXPECT_TRUE(fires->waterDrops.empty()) << "not ready before its interval";
    plane->dropCooldown = 0.001f;
    steps(1); // the cooldown runs out after this frame's collision pass
    EXPECT_TRUE(fires->waterDrops.empty());
    steps(1);
    ASSERT_EQ(fires->waterDrops.size(), 1u);
    // The release sets the cooldown to dropTime plus dropInterval, 3 + 5 = 8, and the same frame
    // then takes off its 1/60 s.
    EXPECT_NEAR(plane->dropCooldown, 8.0f - 1.0f / 60, 1e-4f);
    EXPECT_EQ(fires->waterDrops[0]->aircraftId, (unsigned long)plane->objectId);
    EXPECT_EQ(fires->waterDrops[0]->getParent(), fires->tornadoLayer);
    EXPECT_EQ(fires->waterDrops[0]->maxPoints, 242);
    // One second later the cooldown still has about seven to go, so the aircraft over the fire
    // starts no second release.
    steps(60);
    EXPECT_EQ(fires->waterDrops.size(), 1u);
    EXPECT_LT(fire->power, ForestFire::START_POWER);
}

TEST_F(GameFiresTest, a_release_standing_still_keeps_one_point_in_the_air_and_its_last_never_lands)
{
    start();
    ForestFire* fire = fireAt({480, 305});
    FireFighterPlane* plane = fighterAt({480, 320}, 0);
    plane->speed = 0;
    // Already run out, so the release comes at once instead of after the interval.
    plane->dropCooldown = -1;
    steps(2);
    ASSERT_EQ(fires->waterDrops.size(), 1u);
    // Held so that the state and the parent can be read once the game has dropped the release.
    RefPtr<FireFighterWaterDrop> drop = fires->waterDrops[0];
    int most = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // Records the highest number of points seen in any frame, which a single look at the
            // end would miss.
            most = std::max(most, drop->pointCount);
            return waterLanded();
        },
        3));
    // A new point normally needs the aircraft to have moved. Standing still, it lays the next one
    // when the last has landed, so there are never two in the air.
    EXPECT_EQ(most, 1);
    // 0.4 s, then 1.07 s for the second point; the third is still in the air at 1.5 s.
    EXPECT_EQ(fire->power, ForestFire::START_POWER - 2 * plane->dropPower);
    EXPECT_EQ(drop->state, FireFighterWaterDrop::STATE_ENDED);
    EXPECT_EQ(drop->getParent(), nullptr);
}

TEST_F(GameFiresTest, two_aircraft_over_one_fire_each_release_and_their_water_lands_where_laid)
{
    start();
    ForestFire* fire = fireAt({480, 305});
    // Side by side, flying the same way: the second one's wing touches the fire.
    FireFighterPlane* first = fighterAt({455, 320}, 0);
    FireFighterPlane* second = fighterAt({505, 340}, 0);
    first->dropCooldown = second->dropCooldown = -1;
    steps(2);
    ASSERT_EQ(fires->waterDrops.size(), 2u);
    FireFighterWaterDrop* drop = fires->waterDrops[0].get();
    // The first points of a release live a tenth of the fade; new ones soon the whole fade.
    EXPECT_NEAR(drop->pointLives[0], 0.1f - 1.0f / 60 / 4, 1e-4f);
    steps(30);
    EXPECT_GT(drop->pointCount, 5);
    EXPECT_LT(drop->pointCount, 31) << "a point is laid only once the aircraft moved a unit";
    EXPECT_GE(drop->newPointLife, 1.0f);
    // The wait also ends when the water runs out, so the check after it is what proves the fire
    // went out. At 10 a point, a power of 300 takes 31 points.
    ASSERT_TRUE(runUntil([&] { return waterLanded() || !fire->alive; }, 8));
    EXPECT_FALSE(fire->alive);
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 1);
    // Both aircraft watered the fire, but one of them alone is credited with putting it out.
    EXPECT_EQ(first->firesDown + second->firesDown, 1);
}

TEST_F(GameFiresTest, a_drop_that_misses_takes_nothing)
{
    start();
    ForestFire* fire = fireAt({200, 500});
    FireFighterPlane* plane = fighterAt({300, 150}, 0);
    // Starts the release directly, since an aircraft so far from the fire would not begin one by
    // itself.
    fires->addDrop((unsigned long)plane->objectId, 4, 1, 70, engine::Color3B::WHITE,
                   FireFighterPlane::WATER_TEXTURE, 1.5f, 1000);
    ASSERT_EQ(fires->waterDrops.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return waterLanded(); }, 8));
    EXPECT_EQ(fire->power, ForestFire::START_POWER);
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 0);
}

TEST_F(GameFiresTest, an_aircraft_gone_ends_its_release_and_its_water_still_lands_and_counts)
{
    start();
    ForestFire* fire = fireAt({480, 305});
    // Two points of 10 are needed: the first brings the power to 0, which still burns, and the
    // second puts the fire out.
    fire->power = 10;
    FireFighterPlane* plane = fighterAt({470, 320}, 0);
    // Taken now because the aircraft must not be touched once the game has removed it; the release
    // also knows it by this number.
    const int32_t id = plane->objectId;
    plane->dropCooldown = -1;
    steps(2);
    ASSERT_EQ(fires->waterDrops.size(), 1u);
    RefPtr<FireFighterWaterDrop> drop = fires->waterDrops[0];
    steps(20);
    const int laid = drop->pointCount;
    // The aircraft lands elsewhere: it is gone from the game.
    plane->alive = false;
    plane->state = GameObject::STATE_REMOVE;
    steps(1);
    EXPECT_EQ(drop->state, FireFighterWaterDrop::STATE_DRAINING);
    // The release lays no further points once its aircraft is gone; the number can only fall as
    // water lands.
    EXPECT_LE(drop->pointCount, laid);
    steps(2);
    EXPECT_EQ(fires->findObjectWithId(id), nullptr);
    // The points already in the air are enough to finish the fire, so the water does not depend on
    // the aircraft that laid it.
    ASSERT_TRUE(runUntil([&] { return !fire->alive; }, 6));
    // Put out by an aircraft no longer there: counted, with no aircraft's count raised.
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 1);
    ASSERT_TRUE(runUntil([&] { return waterLanded(); }, 6));
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 1) << "the water after it falls on nothing";
}

TEST_F(GameFiresTest, one_release_over_two_fires_waters_both)
{
    start();
    // The starting fire and the two placed here make three, which is more than the fixture's cap.
    fires->maxFires = 3;
    ForestFire* west = fireAt({290, 305});
    // 25 units from the first fire and in line with it, so the aircraft crosses both water circles
    // while the same release is running.
    ForestFire* east = fireAt({315, 305});
    FireFighterPlane* plane = fighterAt({270, 320}, 0);
    plane->dropCooldown = -1;
    steps(2);
    ASSERT_EQ(fires->waterDrops.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return waterLanded(); }, 8));
    EXPECT_LT(west->power, ForestFire::START_POWER);
    EXPECT_LT(east->power, ForestFire::START_POWER);
    EXPECT_EQ(fires->waterDrops.size(), 0u);
}

TEST_F(GameFiresTest, the_record_keeps_landings_and_fires_and_the_first_game_shows_no_message)
{
    start();
    for (int i = 0; i < 2; ++i)
        fires->getStatistics()->fireDown(0, 0, 0);
    // Storing the result is part of this call, so the next one already compares with the 2 written
    // here.
    EXPECT_FALSE(fires->displayNewRecordMessage());
    EXPECT_EQ(GameScore::getHighScoreForLevel(FIRE_LEVEL), (std::vector<long>{0, 2, 0}));
    // The same again beats nothing.
    EXPECT_FALSE(fires->displayNewRecordMessage());
    // A third fire beats the stored 2, which is above zero, so this time there is a message.
    fires->getStatistics()->fireDown(0, 0, 0);
    EXPECT_TRUE(fires->displayNewRecordMessage());
    EXPECT_EQ(GameScore::getHighScoreForLevel(FIRE_LEVEL), (std::vector<long>{0, 3, 0}));
}

TEST_F(GameFiresTest, a_retry_puts_every_fire_and_trail_away_and_starts_with_one_fire)
{
    start();
    fires->maxFires = 3;
    fireAt({300, 300});
    FireFighterPlane* plane = fighterAt({285, 315}, 0);
    plane->dropCooldown = -1;
    steps(2);
    ASSERT_EQ(fires->fires.size(), 2u);
    ASSERT_EQ(fires->waterDrops.size(), 1u);
    // Holding the old fire also keeps its address from being used again, which makes the
    // comparison with the new fire below reliable.
    RefPtr<ForestFire> old = fires->fires[0];
    fires->endGame();
    // Lets four seconds pass after the end of the game before the retry, with a fire and a release
    // still in the scene.
    steps(60 * 4);
    fires->retryGame();
    EXPECT_EQ(old->getParent(), nullptr);
    ASSERT_EQ(fires->fires.size(), 1u);
    EXPECT_NE(fires->fires[0], old);
    steps(1);
    // The trails are gone only after a further step, unlike the fires, which retryGame() replaces
    // before it returns.
    EXPECT_TRUE(fires->waterDrops.empty());
}

TEST_F(GameFiresTest, ten_fires_put_out_in_one_game_earn_firefighter_master)
{
    start();
    Achievements* achievements = Achievements::getInstance();
    ASSERT_FALSE(achievements->isDone(Achievements::FIREFIGHTER_MASTER));
    // The achievements hear of the game's start half a second after the scene appears.
    steps(60);
    // The fires put out before are still fading and count towards the cap, so it is set well above
    // ten.
    fires->maxFires = 20;
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(achievements->isDone(Achievements::FIREFIGHTER_MASTER));
        ForestFire* fire = fireAt({100.0f + 70 * float(i), 200});
        // Any point of water that takes more than 1 puts the fire out, which keeps the ten rounds
        // short.
        fire->power = 1;
        // Hovering over the fire's centre: its first point of water lands there.
        FireFighterPlane* plane = fighterAt(fire->getPosition() + WATER_OFFSET, 0, "Firehawk");
        plane->speed = 0;
        plane->dropCooldown = -1;
        ASSERT_TRUE(runUntil([&] { return !fire->alive; }, 8)) << i;
    }
    EXPECT_EQ(fires->getStatistics()->getFiresDown(), 10);
    EXPECT_TRUE(achievements->isDone(Achievements::FIREFIGHTER_MASTER));
    // Every fire had an aircraft of its own, so the game's total reached ten while no single
    // aircraft came near the three that this achievement asks for.
    EXPECT_FALSE(achievements->isDone(Achievements::DROP_MASTER));
}

TEST_F(GameFiresTest, three_fires_put_out_by_one_aircraft_earn_drop_master)
{
    start();
    Achievements* achievements = Achievements::getInstance();
    steps(60);
    fires->maxFires = 5;
    // Three fires in the aircraft's way, one release apart (8 s at 20 units a second).
    std::vector<ForestFire*> row;
    // The gaps of 170 units are a little longer than the 160 flown during the 8 seconds between
    // releases, so a new release is ready at each fire.
    for (float x : {150.0f, 320.0f, 490.0f}) {
        row.push_back(fireAt({x, 185}));
        row.back()->power = 1;
    }
    FireFighterPlane* plane = fighterAt({100, 200}, 0);
    plane->dropCooldown = -1;
    // From x = 100 to the second fire at 320 is 220 units, about 11 seconds at 20 units a second,
    // well within the 25 allowed.
    ASSERT_TRUE(runUntil([&] { return !row[1]->alive; }, 25));
    EXPECT_EQ(plane->firesDown, 2);
    EXPECT_FALSE(achievements->isDone(Achievements::DROP_MASTER));
    ASSERT_TRUE(runUntil([&] { return !row[2]->alive; }, 25));
    // The count belongs to the aircraft and carries over from one release to the next; the third
    // fire is the one that earns the achievement.
    EXPECT_EQ(plane->firesDown, 3);
    EXPECT_TRUE(achievements->isDone(Achievements::DROP_MASTER));
}

} // namespace
