/*
 * Opens the start page on the headless director and checks its demonstration flights, its layout
 * and where its buttons and keys lead. Tests begin with open(), which puts the page on stage and
 * leaves a pointer to it for the rest of the test. The flight tests compare the aircraft with
 * curves worked out from the page's own flight table, while the button tests press an item, let
 * the fade end and look at the page that came up. One parameterised test runs the same steps over
 * a table of buttons and keys.
 */
#include "pages/StartPage.h"

#include "PagesFixture.h"
#include "data/Collision.h"
#include "engine/ui/Menu.h"
#include "objects/Airplane.h"
#include "pages/LevelSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

class StartPageTest : public test::PagesFixture {
protected:
    // Borrowed from the running scene: not to be used once a fade to another page has ended.
    StartPage* page = nullptr;

    // Runs no game step after the switch, so the aircraft are still where they were made when a
    // test first looks at them.
    void open()
    {
        SceneControl::gotoScene(SCENE_START);
        page = pageOnStage<StartPage>();
        ASSERT_NE(page, nullptr);
    }

    // The flight's curve in design units, from where its aircraft was made.
    static Vec2 curvePoint(const StartPage::Flight& flight, const Airplane& plane, float t,
                           engine::Size visible)
    {
        // The flight's points are fractions of the visible size: on a 1136 x 640 screen (0.5, 0.5)
        // becomes (568, 320). The curve's start is the aircraft's present position, so this must
        // be called before the aircraft moves.
        auto at = [&](Vec2 f) { return Vec2(f.x * visible.width, f.y * visible.height); };
        return StartPage::bezier(plane.getPosition(), at(flight.p1), at(flight.p2), at(flight.p3), t);
    }
};

TEST_F(StartPageTest, opens_with_four_demonstration_aircraft_outside_the_screen)
{
    open();
    engine::Size visible = director->getVisibleSize();
    const auto& planes = page->getPlanes();
    ASSERT_EQ(planes.size(), 4u);
    // The index of the next flight to lay; 4 is one past the last, which is why the further
    // addPlane() below has nothing to add.
    EXPECT_EQ(page->getNextPlane(), 4);
    std::vector<std::string> models;
    for (const auto& plane : planes) {
        models.push_back(plane->definitionId);
        Vec2 p = plane->getPosition();
        // Being beyond a single edge is enough, since an aircraft coming in from the side may well
        // have a y within the screen.
        EXPECT_TRUE(p.x < 0 || p.x > visible.width || p.y < 0 || p.y > visible.height) << plane->definitionId;
        EXPECT_EQ(plane->player, ENEMY);
        EXPECT_EQ(plane->getParent(), page->getPlanesLayer());
        EXPECT_FALSE(plane->timeReport);
        // Five times the model's speed.
        EXPECT_FLOAT_EQ(plane->speed, AppData::getInstance()->getPlaneData(plane->definitionId).speed * 5);
        // Paths are kept in a static list, not by the page, and are matched to their aircraft by
        // object id.
        PathControl::Path* path = PathControl::Path::findPathWithObjectId(plane->objectId);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->getTouchActive());
        EXPECT_GT(path->getPointCount(), 0);
    }
    // The order matters as well: the next test pairs aircraft i with flight i of the table.
    EXPECT_EQ(models, (std::vector<std::string>{"F-14", "Cessna-orange", "Seaking", "B747"}));

    // All four flights are laid; another call adds nothing.
    page->addPlane();
    EXPECT_EQ(page->getPlanes().size(), 4u);
}

TEST_F(StartPageTest, the_aircraft_follow_their_curves_without_touching_each_other)
{
    open();
    engine::Size visible = director->getVisibleSize();
    const auto& planes = page->getPlanes();
    ASSERT_EQ(planes.size(), 4u);

    // How close each aircraft comes to points of its curve.
    const std::vector<float> samples{0.25f, 0.5f, 0.75f};
    // Worked out before the first step, because the curves start from positions that change as
    // soon as the aircraft fly.
    std::vector<std::vector<Vec2>> targets;
    for (size_t i = 0; i < planes.size(); ++i) {
        std::vector<Vec2> points;
        for (float t : samples)
            points.push_back(curvePoint(StartPage::FLIGHTS[i], *planes[i], t, visible));
        targets.push_back(points);
    }
    // Starts at the largest float, so that the first distance measured replaces it.
    std::vector<std::vector<float>> closest(
        planes.size(), std::vector<float>(samples.size(), std::numeric_limits<float>::max()));

    // The slowest flight, the jumbo's, takes about 28 s.
    for (int step = 0; step < 40 * 60; ++step) {
        // The loop makes 2400 steps, 40 s at sixty a second, which leaves about 12 s after the
        // slowest flight has ended.
        steps(1);
        for (size_t i = 0; i < planes.size(); ++i) {
            // Starting at i + 1 checks each pair once, six pairs for four aircraft, and the first
            // touch ends the test with its step.
            for (size_t j = i + 1; j < planes.size(); ++j)
                ASSERT_FALSE(Collision::checkCollision(planes[i].get(), planes[j].get()))
                    << planes[i]->definitionId << " and " << planes[j]->definitionId << " at step " << step;
            for (size_t k = 0; k < samples.size(); ++k)
                closest[i][k] = std::min(closest[i][k], planes[i]->getPosition().distance(targets[i][k]));
        }
    }
    for (size_t i = 0; i < planes.size(); ++i) {
        // Positions are seen only once a step and the aircraft follows a row of points, so it has
        // to pass near the curve, within 30 units, and not exactly through the sample.
        for (size_t k = 0; k < samples.size(); ++k)
            EXPECT_LT(closest[i][k], 30) << planes[i]->definitionId << " at t = " << samples[k];
        // The path is used up but stays bound; the aircraft flies on and stays listed.
        PathControl::Path* path = PathControl::Path::findPathWithObjectId(planes[i]->objectId);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->getPointCount(), 0) << planes[i]->definitionId;
        EXPECT_FALSE(path->destroy());
    }
    EXPECT_EQ(page->getPlanes().size(), 4u);
}

TEST_F(StartPageTest, the_buttons_are_laid_out_around_the_centre)
{
    // A 16:9 screen: the page follows the visible width.
    director->setFrameSize({1136, 640});
    open();
    float w = director->getVisibleSize().width;
    ASSERT_FLOAT_EQ(w, 1136);
    // On this screen the button is expected at (568, 240), 80 below the middle.
    EXPECT_EQ(worldPosition(page->getPlayItem()), Vec2(w / 2, 320 - 80));

    engine::MenuItem* row[] = {page->getStatsItem(), page->getAchievementsItem(), page->getMoreItem()};
    for (engine::MenuItem* item : row)
        EXPECT_FLOAT_EQ(worldPosition(item).y, 50);
    // Stats, achievements, more from left to right, 30 apart, the row centred.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(row[i + 1]->rect().getMinX() - row[i]->rect().getMaxX(), 30, 0.01) << i;
    // The middle between the row's outer edges is compared, not the middle button's position, so
    // buttons of different widths still count as centred.
    EXPECT_NEAR((row[0]->rect().getMinX() + row[2]->rect().getMaxX()) / 2, w / 2, 0.01);

    // The exit button fills the top-left corner.
    engine::Rect exit = page->getExitItem()->rect();
    EXPECT_FLOAT_EQ(exit.getMinX(), 0);
    // The y axis points up, so the top edge of the screen is at 640.
    EXPECT_FLOAT_EQ(exit.getMaxY(), 640);
}

TEST_F(StartPageTest, the_play_button_goes_to_the_level_selection)
{
    open();
    press(page->getPlayItem());
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    finishFade();
    EXPECT_NE(pageOnStage<LevelSelection>(), nullptr);
    // The start page took its flights with it.
    EXPECT_EQ(PathControl::Path::size(), 0);
}

// One row of the table. The item is given as a getter because the table is built before there is a
// page to ask.
struct ButtonCase {
    // Also ends the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    engine::MenuItem* (StartPage::*item)() const; // null: a key instead
    engine::KeyCode key;
    SceneName target;
};

class StartPageButtonTest : public StartPageTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(StartPageButtonTest, asks_for_its_page)
{
    const ButtonCase& c = GetParam();
    open();
    if (c.item) {
        // Calls the row's getter on the page just opened, then taps the item it returns.
        press((page->*c.item)());
        EXPECT_EQ(timesPlayed("btn-press"), 1);
    } else {
        keyTap(c.key);
    }
    finishFade();
    EXPECT_EQ(pageOnStage<StartPage>(), nullptr);
    EXPECT_EQ(sceneOnStage(), c.target);
    // Not even the back key ends the app from here: the exit page asks first.
    EXPECT_FALSE(director->isEnding());
}

// Button rows carry KEY_NONE, which is not read for them. The two key rows share their targets
// with the exit and more buttons; the play button has its own test above.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StartPageButtonTest,
    testing::Values(ButtonCase{"stats", &StartPage::getStatsItem, engine::KeyCode::KEY_NONE, SCENE_STATS},
                    ButtonCase{"achievements", &StartPage::getAchievementsItem, engine::KeyCode::KEY_NONE,
                               SCENE_ACHIEVEMENTS},
                    ButtonCase{"more", &StartPage::getMoreItem, engine::KeyCode::KEY_NONE, SCENE_MORE},
                    ButtonCase{"exit", &StartPage::getExitItem, engine::KeyCode::KEY_NONE, SCENE_EXIT},
                    ButtonCase{"back_key", nullptr, engine::KeyCode::KEY_BACK, SCENE_EXIT},
                    ButtonCase{"menu_key", nullptr, engine::KeyCode::KEY_MENU, SCENE_MORE}),
    [](const testing::TestParamInfo<ButtonCase>& testCase) { return testCase.param.what; });

} // namespace
