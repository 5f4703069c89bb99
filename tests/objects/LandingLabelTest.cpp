/*
 * Checks the short text shown at a landing: which text is chosen and how it grows, turns, fades
 * and leaves the scene. The texts sit in a static list filled by setLandingLabels, and each new
 * label picks one with a random draw. The list outlives a test, so the fixture empties it before
 * and after. Tests that read the text need the built font and are skipped without it, since a
 * label without its font stays empty.
 */
#include "objects/LandingLabel.h"

#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using engine::RefPtr;
using engine::Vec2;

// The game's font comes from the content build.
const std::string CONTENT = std::string(WEXMOOR_BUILD_DIR) + "/assets/xxhdpi";

class LandingLabelTest : public test::DirectorFixture {
protected:
    RefPtr<engine::Scene> scene = engine::Scene::create();

    void SetUp() override
    {
        DirectorFixture::SetUp();
        director->runWithScene(scene);
        LandingLabel::LANDING_LABELS.clear();
    }
    void TearDown() override
    {
        LandingLabel::LANDING_LABELS.clear();
        DirectorFixture::TearDown();
    }
};

TEST_F(LandingLabelTest, the_level_string_gives_the_texts_in_order_and_replaces_the_last_ones)
{
    LandingLabel::setLandingLabels({"Nice!", "Smooth", "Well done"});
    EXPECT_EQ(LandingLabel::LANDING_LABELS, (std::vector<std::string>{"Nice!", "Smooth", "Well done"}));
    LandingLabel::setLandingLabels({"Bravo"});
    EXPECT_EQ(LandingLabel::LANDING_LABELS, (std::vector<std::string>{"Bravo"}));
}

TEST_F(LandingLabelTest, each_landing_picks_a_text_by_a_random_draw)
{
    // Without the font each label's text would be empty and the comparisons below would fail for a
    // reason unrelated to the draw.
    if (!std::filesystem::exists(CONTENT + "/" + LandingLabel::FONT_FILE))
        GTEST_SKIP() << "the content build has not made the font";
    wexmoor::test::ScopedAssetRoot assets(CONTENT);
    LandingLabel::setLandingLabels({"Nice!", "Smooth", "Well done"});

    // The draws are recorded first and replayed from the same seed, which works only if creating a
    // label uses exactly one of them. A draw of 7 picks index 7 % 3 = 1, "Smooth".
    engine::Random::seed(1234);
    std::vector<uint32_t> draws;
    for (int i = 0; i < 300; ++i)
        draws.push_back(engine::Random::next32());
    engine::Random::seed(1234);
    std::map<std::string, int> shown;
    for (uint32_t draw : draws) {
        RefPtr<LandingLabel> label = LandingLabel::createLandingLabel({100, 100});
        ASSERT_TRUE(label);
        ASSERT_EQ(label->getString(), LandingLabel::LANDING_LABELS[draw % 3]);
        ++shown[label->getString()];
    }
    ASSERT_EQ(shown.size(), 3u);
    // 300 draws over three texts make 100 each on average. The seed is fixed, so the counts are
    // the same on each run.
    for (auto& [text, count] : shown)
        EXPECT_NEAR(count, 100, 30) << text;
}

TEST_F(LandingLabelTest, grows_turns_and_fades_for_a_second_then_goes)
{
    if (!std::filesystem::exists(CONTENT + "/" + LandingLabel::FONT_FILE))
        GTEST_SKIP() << "the content build has not made the font";
    wexmoor::test::ScopedAssetRoot assets(CONTENT);
    LandingLabel::setLandingLabels({"Nice!"});
    RefPtr<LandingLabel> label = LandingLabel::createLandingLabel({300, 200});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getPosition(), Vec2(300, 200));
    EXPECT_EQ(label->getString(), "Nice!");
    EXPECT_EQ(label->getTTFConfig().fontSize, 30);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 0);
    EXPECT_EQ(label->getScale(), 0.5f);
    scene->addChild(label);

    // Halfway through the second: scale 0.5 + 4.5 / 2 = 2.75, half of the 30 degrees, and half of
    // the full opacity of 255.
    steps(30);
    EXPECT_NEAR(label->getScale(), 2.75f, 0.05f);
    EXPECT_NEAR(label->getRotation(), 15, 0.5f);
    EXPECT_NEAR(label->getOpacity(), 128, 3);
    steps(29);
    EXPECT_EQ(label->getParent(), scene.get());
    // 61 frames in all, one more than a second needs, so a rounding error in the summed frame
    // times cannot keep the label in the scene. The pointer held here keeps it readable after it
    // has left.
    steps(2);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(label->getScale(), 5);
    EXPECT_EQ(label->getRotation(), 30);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(LandingLabelTest, without_the_font_file_the_label_stays_empty_but_still_goes)
{
    wexmoor::test::ScopedAssetRoot assets(std::string(WEXMOOR_FIXTURES) + "/objects");
    LandingLabel::setLandingLabels({"Nice!"});
    RefPtr<LandingLabel> label = LandingLabel::createLandingLabel({0, 0});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "");
    scene->addChild(label);
    // The timed removal must not depend on there being any text to show.
    steps(61);
    EXPECT_EQ(label->getParent(), nullptr);
}

} // namespace
