/*
 * Checks that createAnimation() turns a table entry into numbered frames with a frame time and a
 * loop count, and gives an empty animation for a number outside the table.
 */
#include "objects/AnimationBuilder.h"

#include "engine/render/SpriteFrameCache.h"
#include "objects/AircraftFixture.h"

#include <gtest/gtest.h>

namespace {

class AnimationBuilderTest : public test::AircraftFixture {};

TEST_F(AnimationBuilderTest, table_animations_take_their_numbered_frames_in_order)
{
    struct Case {
        AnimationBuilder::Animations animation;
        const char* first;
        const char* last;
        size_t count;
    };
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const Case& c :
         {Case{AnimationBuilder::SMOKE_PUFF_RING, "toon-smoke-puff-ring-0000", "toon-smoke-puff-ring-0039",
               40},
          Case{AnimationBuilder::HIT_GROUND, "hit-ground-alpha-0000", "hit-ground-alpha-0047", 48}}) {
        engine::RefPtr<engine::Animation> animation = AnimationBuilder::createAnimation(c.animation);
        // Numbering starts at 0000, so the last index is one less than the count: 0039 for 40
        // frames. The ASSERT also keeps front() and back() off an empty list.
        ASSERT_EQ(animation->getFrames().size(), c.count);
        EXPECT_EQ(animation->getFrames().front().get(), cache.getSpriteFrameByName(c.first));
        EXPECT_EQ(animation->getFrames().back().get(), cache.getSpriteFrameByName(c.last));
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.03f);
        EXPECT_EQ(animation->getLoops(), 1u);
    }
}

TEST_F(AnimationBuilderTest, a_number_outside_the_table_gives_no_frames)
{
    // The result is dereferenced at once: an unknown number must yield an animation without
    // frames, not null.
    EXPECT_TRUE(AnimationBuilder::createAnimation(AnimationBuilder::Animations(7))->getFrames().empty());
}

} // namespace
