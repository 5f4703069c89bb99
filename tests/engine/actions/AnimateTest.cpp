/*
 * Checks which picture a sprite shows while a frame animation runs on it. The fixture cuts eight
 * frames and a separate original picture from one texture, and a helper turns the picture now on
 * the sprite into a frame number. Several tests run an Animate, step the director and compare the
 * numbers seen after successive steps, which fixes both the timing and the order of the frames.
 */
#include "ActionTestSupport.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine::testing {

// Frames are strips of a texture held in memory (no GL needed): frame k is the
// rectangle at x = 4k, so the sprite's texture rectangle tells which frame shows.
class AnimateTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        std::vector<uint8_t> pixels(64 * 4 * 4, 255);
        texture_ = Texture::createWithPixels(pixels.data(), 64, 4);
        for (int k = 0; k < 8; ++k)
            frames_.push_back(SpriteFrame::create(texture_, Rect(float(4 * k), 0, 4, 4)));
        // x = 60 is the last strip of the 64 wide texture. The eight frames end at x = 32, so the
        // original matches none of them.
        original_ = SpriteFrame::create(texture_, Rect(60, 0, 4, 4));
        sprite_ = Sprite::createWithSpriteFrame(original_);
        scene_->addChild(sprite_);
    }

    RefPtr<Animation> animation(size_t count, float delay, unsigned loops = 1)
    {
        return Animation::createWithSpriteFrames({frames_.begin(), frames_.begin() + long(count)}, delay,
                                                 loops);
    }
    // The frame shown, or −1 for the original picture.
    int shown() const
    {
        for (size_t k = 0; k < frames_.size(); ++k)
            if (sprite_->isFrameDisplayed(frames_[k])) return int(k);
        return -1;
    }
    std::vector<int> shownPerStep(int count)
    {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            // Steps before it reads, so entry 0 is the picture after the first step; the one shown
            // by runAction itself is not in the list.
            steps(1);
            seen.push_back(shown());
        }
        return seen;
    }

    RefPtr<Texture> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<SpriteFrame> original_;
    RefPtr<Sprite> sprite_;
};

TEST_F(AnimateTest, shows_each_frame_for_its_delay_once_and_keeps_the_last)
{
    RefPtr<Animate> animate = Animate::create(animation(3, 0.05f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.15f);
    sprite_->runAction(animate);
    EXPECT_EQ(shown(), 0); // at once, before the first step
    // A frame boundary that falls exactly on a step switches in that step.
    EXPECT_EQ(shownPerStep(11), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite_->getTextureRect(), Rect(8, 0, 4, 4));
}

TEST_F(AnimateTest, frames_shorter_than_a_step_are_passed_over_in_time)
{
    // The game's explosions: 0.03 s per frame at 60 steps a second.
    sprite_->runAction(Animate::create(animation(8, 0.03f)));
    // A frame lasts 1.8 steps, so step n shows frame n / 1.8 rounded down: step 8 gives 4.44,
    // frame 4, and step 9 gives 5. The frame follows the elapsed time, so no delay is stretched to
    // whole steps.
    EXPECT_EQ(shownPerStep(15), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7, 7}));
}

TEST_F(AnimateTest, loops_run_the_frames_again_and_end_on_the_last)
{
    sprite_->runAction(Animate::create(animation(3, 1.f / 60, 2)));
    // Frame 0 shows on the start and gives way in step 1. Step 3 begins the second loop at 0, and
    // step 6 ends the action on frame 2 instead of wrapping to 0.
    EXPECT_EQ(shownPerStep(8), (std::vector<int>{1, 2, 0, 1, 2, 2, 2, 2}));
}

TEST_F(AnimateTest, repeated_forever_it_starts_over_from_the_first_frame)
{
    sprite_->runAction(RepeatForever::create(Animate::create(animation(2, 2.f / 60))));
    // One pass lasts four steps. Step 4 already shows frame 0 of the next pass, so the last frame
    // gets no extra step.
    EXPECT_EQ(shownPerStep(9), (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST_F(AnimateTest, restores_the_original_frame_when_asked_to)
{
    RefPtr<Animation> anim = animation(2, 1.f / 60);
    anim->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(anim));
    steps(1);
    EXPECT_EQ(shown(), 1);
    steps(1);
    EXPECT_EQ(shown(), -1);
    EXPECT_TRUE(sprite_->isFrameDisplayed(original_));
}

TEST_F(AnimateTest, an_empty_animation_finishes_at_once_and_leaves_the_picture)
{
    bool called = false;
    sprite_->runAction(
        Sequence::create({Animate::create(Animation::create()), CallFunc::create([&] { called = true; })}));
    steps(1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(sprite_->isFrameDisplayed(original_));
}

TEST_F(AnimateTest, a_target_that_is_no_sprite_is_left_alone)
{
    RefPtr<Node> node = addNode();
    RefPtr<Animate> animate = Animate::create(animation(2, 1.f / 60));
    node->runAction(animate);
    steps(3);
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, frames_by_name_come_from_the_frame_cache)
{
    SpriteFrameCache::getInstance().addSpriteFrame(frames_[3], "test-frame-0003");
    RefPtr<Animation> anim = Animation::create();
    EXPECT_TRUE(anim->addSpriteFrameWithName("test-frame-0003"));
    EXPECT_FALSE(anim->addSpriteFrameWithName("test-frame-0004"));
    EXPECT_EQ(anim->getFrames().size(), 1u);
    // The cache is shared by the whole process, so the entry is taken out again for the tests that
    // follow.
    SpriteFrameCache::getInstance().removeSpriteFrameByName("test-frame-0003");
}

} // namespace engine::testing
