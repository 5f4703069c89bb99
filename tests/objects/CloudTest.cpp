/*
 * Checks clouds by stepping them by hand and reading back position, state and the replacements
 * they ask for. A cloud is created from its kind, placed by coordinates or by special codes, given
 * speed and heading and put in the cloud layer; updates then move it until it leaves an edge,
 * requests a successor and removes itself. The fixture's `hazards` records those requests, so a
 * test can count them without a second cloud appearing.
 */
#include "objects/Cloud.h"

#include "data/Collision.h"
#include "objects/HazardFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::RefPtr;
using engine::Vec2;

namespace {

// The size of the playfield, against which edges and placement codes are worked out.
constexpr float W = 960, H = 640;

class CloudTest : public test::HazardFixture {
protected:
    // A cloud of the fixture's kind in the cloud layer, at p, drifting at `speed` along the
    // clockwise heading.
    Cloud* addCloud(Vec2 p, float speed, float heading = 0)
    {
        RefPtr<Cloud> cloud = Cloud::createCloud("cloud-02");
        EXPECT_TRUE(cloud);
        // The expectation above doesn't stop the test, so callers check the returned pointer
        // themselves before using it.
        if (!cloud) return nullptr;
        cloud->setInitialPosition(p.x, p.y);
        cloud->speed = speed;
        cloud->setInitialDirection(heading);
        hazards->cloudLayer->addChild(cloud);
        clouds.push_back(cloud);
        return cloud.get();
    }

    // Moves all clouds the test has added so far, not just the latest. Sixty steps of STEP make
    // one second: speed 30 gives 30 units.
    void drift(int count, float dt = STEP)
    {
        for (int i = 0; i < count; ++i)
            for (const RefPtr<Cloud>& cloud : clouds)
                cloud->update(dt);
    }

    // A second owner beside the layer. A cloud that leaves the screen takes itself out of its
    // parent, and the tests go on reading it through the raw pointer from addCloud.
    std::vector<RefPtr<Cloud>> clouds;
};

TEST_F(CloudTest, a_cloud_is_built_from_its_kind_with_a_faint_shadow_over_it)
{
    AppData::getInstance()->scale = 0.5f;
    RefPtr<Cloud> cloud = Cloud::createCloud("cloud-02");
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->type, OBJ_CLOUD);
    EXPECT_EQ(cloud->definitionId, "cloud-02");
    EXPECT_TRUE(cloud->alive);
    EXPECT_TRUE(cloud->dynamic);
    EXPECT_TRUE(cloud->collidable);
    EXPECT_EQ(cloud->deceleration, 0.5f);
    EXPECT_EQ(cloud->angle, 0);
    EXPECT_EQ(cloud->getScale(), 0.5f);
    EXPECT_EQ(cloud->quadTreeBoundingBox, (Geometrics::Rectangle{-60, -60, 60, 60}));

    // The order matters: the shadow is the later child and so is drawn over the picture.
    ASSERT_EQ(cloud->getChildren().size(), 2u);
    EXPECT_EQ(cloud->getChildren()[0].get(), cloud->cloudSprite);
    EXPECT_EQ(cloud->getChildren()[1].get(), cloud->cloudShadow);
    EXPECT_EQ(cloud->cloudSprite->getOpacity(), uint8_t(0.8f * 255));
    EXPECT_EQ(cloud->cloudSprite->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(cloud->cloudShadow->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(cloud->cloudShadow->getOpacity(), 12);
    EXPECT_EQ(cloud->cloudShadow->getPosition(), Vec2(0, -20));
    float h = cloud->cloudSprite->getContentSize().height;
    ASSERT_GT(h, 0);
    // The shadow is 40 taller than the picture and shifted down by 20, so it ends level with the
    // picture's top and 40 below its bottom. The height is checked first because it is the
    // divisor.
    EXPECT_FLOAT_EQ(cloud->cloudShadow->getScaleY(), (h + 40) / h);
    EXPECT_EQ(cloud->cloudShadow->getScaleX(), 1);
    EXPECT_EQ(cloud->cloudSize, cloud->cloudSprite->getContentSize());
}

TEST_F(CloudTest, the_random_kind_is_one_of_the_defined_ones)
{
    RefPtr<Cloud> cloud = Cloud::createCloud(AppData::RANDOM_CLOUD);
    ASSERT_TRUE(cloud);
    // The fixture's one kind is the only possible pick, so no seed is needed. The cloud keeps the
    // id of the kind picked, not the random code.
    EXPECT_EQ(cloud->definitionId, "cloud-02");
}

TEST_F(CloudTest, night_tints_the_picture_not_the_shadow)
{
    RefPtr<Cloud> cloud = Cloud::createCloud("cloud-02");
    ASSERT_TRUE(cloud);
    cloud->setNightMode();
    EXPECT_EQ(cloud->cloudSprite->getColor(), engine::Color3B(80, 80, 80));
    // Giving the shadow the same grey of 80 would lighten it, as it is black already.
    EXPECT_EQ(cloud->cloudShadow->getColor(), engine::Color3B(0, 0, 0));
}

TEST_F(CloudTest, placement_codes_put_it_beyond_an_edge_or_anywhere)
{
    RefPtr<Cloud> cloud = Cloud::createCloud("cloud-02");
    ASSERT_TRUE(cloud);
    float w = cloud->cloudSize.width, h = cloud->cloudSize.height;
    // Codes count per axis: in x, 499996 means beyond the left edge and 499998 beyond the right;
    // in y, 499997 means below and 499999 above. Half the cloud's size is added, so a centre at -w
    // / 2 puts its right side exactly on the edge. The neighbours 499995 and 500001 are plain
    // coordinates.
    struct Case {
        float x, y;
        float expectedX, expectedY;
    };
    for (const Case& c : {Case{499996, 100, -w / 2, 100}, Case{499998, 100, W + w / 2, 100},
                          Case{200, 499999, 200, H + h / 2}, Case{200, 499997, 200, -h / 2},
                          Case{499996, 499997, -w / 2, -h / 2}, Case{-35.5f, 700, -35.5f, 700},
                          Case{499995, 500001, 499995, 500001}}) {
        cloud->setInitialPosition(c.x, c.y);
        EXPECT_EQ(cloud->getPosition(), Vec2(c.expectedX, c.expectedY)) << c.x << ", " << c.y;
    }

    // Anywhere: x across the whole width, y with the whole cloud on screen.
    float minX = W, maxX = 0, minY = H, maxY = 0;
    // Enough draws to make the spread checks below reliable: with an even spread, the chance that
    // none of 400 falls in the first 50 of 960 units is (910 / 960)^400, less than one in a
    // billion.
    for (int i = 0; i < 400; ++i) {
        cloud->setInitialPosition(500000, 500000);
        Vec2 p = cloud->getPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, 0);
    EXPECT_LT(maxX, W);
    EXPECT_GE(minY, h / 2);
    EXPECT_LT(maxY, H - h / 2);
    // Spread over nearly all of it.
    EXPECT_LT(minX, 50);
    EXPECT_GT(maxX, W - 50);
    EXPECT_LT(minY, h / 2 + 50);
    EXPECT_GT(maxY, H - h / 2 - 50);
}

TEST_F(CloudTest, it_drifts_with_the_aircraft_speed_factor_not_the_game_speed)
{
    Cloud* cloud = addCloud({300, 300}, 30, 0);
    ASSERT_TRUE(cloud);
    drift(60);
    EXPECT_NEAR(cloud->getPositionX(), 330, 1e-3);
    EXPECT_NEAR(cloud->getPositionY(), 300, 1e-3);

    Game::GAME_SPEED_FAKTOR = 2.0; // the timers' factor: no effect on the drift
    // The factor 2 and the cloud's own 0.5 cancel out, so the second minute of steps adds 30 again
    // and ends at 360. Had the game speed counted too, it would be 390.
    Game::PLANES_SPEED_FAKTOR = 2.0;
    cloud->speedFactor = 0.5f;
    drift(60);
    EXPECT_NEAR(cloud->getPositionX(), 360, 1e-3);

    // The heading is clockwise: a quarter turn drifts down the screen.
    Cloud* down = addCloud({300, 300}, 10, Geometrics::PI / 2);
    Game::PLANES_SPEED_FAKTOR = 1.0;
    // Steps this cloud alone, since drift would move the first one along with it.
    for (int i = 0; i < 60; ++i)
        down->update(STEP);
    EXPECT_NEAR(down->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(down->getPositionY(), 290, 1e-3);
    EXPECT_EQ(down->getRotation(), 0); // the picture never turns
}

TEST_F(CloudTest, a_cloud_leaving_an_edge_asks_once_for_one_entering_across)
{
    RefPtr<Cloud> probe = Cloud::createCloud("cloud-02");
    ASSERT_TRUE(probe);
    float hw = probe->cloudSize.width / 2, hh = probe->cloudSize.height / 2;
    // The codes are those of the replacement: the opposite side on the axis the cloud left by, and
    // a random place on the other axis.
    struct Case {
        const char* edge;
        Vec2 start;
        float heading;
        float codeX, codeY;
    };
    for (const Case& c :
         {Case{"right", {W + hw - 1, 300}, 0, Cloud::BEYOND_LEFT, Cloud::RANDOM_POSITION},
          Case{"left", {-hw + 1, 300}, Geometrics::PI, Cloud::BEYOND_RIGHT, Cloud::RANDOM_POSITION},
          Case{"top", {400, H + hh - 1}, -Geometrics::PI / 2, Cloud::RANDOM_POSITION, Cloud::BEYOND_BOTTOM},
          Case{"bottom", {400, -hh + 1}, Geometrics::PI / 2, Cloud::RANDOM_POSITION, Cloud::BEYOND_TOP},
          // Out through a corner in one frame: the side wins, one replacement.
          Case{"top right",
               {W + hw - 1, H + hh - 1},
               -Geometrics::PI / 4,
               Cloud::BEYOND_LEFT,
               Cloud::RANDOM_POSITION},
          Case{"bottom left",
               {-hw + 1, -hh + 1},
               3 * Geometrics::PI / 4,
               Cloud::BEYOND_RIGHT,
               Cloud::RANDOM_POSITION}}) {
        hazards->cloudRequests.clear();
        clouds.clear();
        Cloud* cloud = addCloud(c.start, 60, c.heading);
        ASSERT_TRUE(cloud);
        // Each cloud starts one unit short of being fully out and moves one unit per step, so ten
        // steps are plenty. Along a diagonal it gains about 0.7 per axis and crosses both edges in
        // the same second step.
        drift(10);
        ASSERT_EQ(hazards->cloudRequests.size(), 1u) << c.edge;
        EXPECT_EQ(hazards->cloudRequests[0].x, c.codeX) << c.edge;
        EXPECT_EQ(hazards->cloudRequests[0].y, c.codeY) << c.edge;
        EXPECT_EQ(cloud->state, GameObject::STATE_REMOVE) << c.edge;
        EXPECT_FALSE(cloud->alive);
        EXPECT_EQ(cloud->getParent(), nullptr);
        EXPECT_TRUE(cloud->getChildren().empty());
        // Waiting for the scene's clean-up, it asks no more.
        drift(120);
        EXPECT_EQ(hazards->cloudRequests.size(), 1u) << c.edge;
    }
}

TEST_F(CloudTest, a_cloud_of_speed_zero_stays_put_even_off_screen)
{
    Cloud* cloud = addCloud({-500, 2000}, 0, 0);
    ASSERT_TRUE(cloud);
    // Ten seconds far outside the playfield: without speed the cloud is neither removed nor
    // replaced, so the edge check must not act on position alone.
    drift(600);
    EXPECT_EQ(cloud->getPosition(), Vec2(-500, 2000));
    EXPECT_TRUE(hazards->cloudRequests.empty());
    EXPECT_EQ(cloud->state, GameObject::STATE_STARTED);
    EXPECT_TRUE(cloud->alive);
}

TEST_F(CloudTest, an_aircraft_inside_flies_at_the_clouds_deceleration)
{
    Cloud* cloud = addCloud({480, 320}, 0);
    ASSERT_TRUE(cloud);
    Airplane* aircraft = addPlane(entry("B737", 480, 320, 0));
    ASSERT_TRUE(aircraft);
    ASSERT_TRUE(Collision::checkCollision(aircraft, cloud));
    // The contact is passed on by hand and reported as no crash. Its effect is on the aircraft,
    // which takes the cloud's deceleration, 0.5, as its speed factor.
    EXPECT_FALSE(aircraft->planeCrashed(cloud));
    EXPECT_TRUE(aircraft->inCloud);
    EXPECT_EQ(aircraft->speedFactor, cloud->deceleration);
}

TEST_F(CloudTest, deleting_takes_it_off_the_playfield)
{
    Cloud* cloud = addCloud({400, 300}, 10);
    ASSERT_TRUE(cloud);
    cloud->willBeDeleted();
    EXPECT_EQ(cloud->state, GameObject::STATE_REMOVE);
    EXPECT_FALSE(cloud->alive);
    EXPECT_EQ(cloud->getParent(), nullptr);
    EXPECT_TRUE(cloud->getChildren().empty());
    // The sprite pointer is cleared together with the children, so nothing is left pointing at a
    // removed node.
    EXPECT_EQ(cloud->cloudSprite, nullptr);
    // Only drifting off an edge asks for a successor; a deleted cloud is not replaced.
    EXPECT_TRUE(hazards->cloudRequests.empty());
}

} // namespace
