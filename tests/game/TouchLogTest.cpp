// The one list of a game's touches: copies share it and stay what they were copied as,
// whatever is added later, to the original or to another copy.

#include "game/TouchLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Phase = TouchLog::Phase;

std::vector<int> idsOf(const TouchLog& log)
{
    std::vector<int> ids;
    for (size_t i = 0; i < log.size(); ++i)
        for (const TouchLog::Finger& finger : log.fingers(log[i]))
            ids.push_back(finger.id);
    return ids;
}

} // namespace

TEST(TouchLogTest, keeps_each_batch_with_its_step_phase_and_fingers)
{
    TouchLog log;
    EXPECT_TRUE(log.empty());
    log.add(3, Phase::BEGAN, {{1, {10, 20}}, {2, {30, 40}}});
    log.add(7, Phase::CANCELLED, {{2, {31, 41}}});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].step, 3u);
    EXPECT_EQ(log.back().phase, Phase::CANCELLED);
    ASSERT_EQ(log.fingers(log[0]).size(), 2u);
    EXPECT_EQ(log.fingers(log[0])[1], (TouchLog::Finger{2, {30, 40}}));
    EXPECT_EQ(log.fingers(log.back())[0].location, engine::Vec2(31, 41));
}

TEST(TouchLogTest, a_copy_is_the_batches_so_far_whatever_comes_after)
{
    TouchLog game;
    game.add(1, Phase::BEGAN, {{1, {0, 0}}});
    const TouchLog kept = game;
    game.add(2, Phase::MOVED, {{1, {5, 5}}});
    EXPECT_EQ(idsOf(kept), (std::vector<int>{1}));
    EXPECT_EQ(idsOf(game), (std::vector<int>{1, 1}));

    // A copy added to after the original went on gets a list of its own.
    TouchLog resumed = kept;
    resumed.add(9, Phase::ENDED, {{4, {1, 1}}, {5, {2, 2}}});
    game.add(3, Phase::ENDED, {{1, {6, 6}}});
    EXPECT_EQ(idsOf(resumed), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(idsOf(game), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(idsOf(kept), (std::vector<int>{1}));

    // Cleared, the log starts again; its copies keep what they had.
    game.clear();
    EXPECT_TRUE(game.empty());
    game.add(0, Phase::BEGAN, {{8, {0, 0}}});
    EXPECT_EQ(idsOf(game), (std::vector<int>{8}));
    EXPECT_EQ(idsOf(resumed), (std::vector<int>{1, 4, 5}));
}

// Past the first blocks of its storage, and a copy made its own there: every batch still
// holds its own fingers.
TEST(TouchLogTest, batches_beyond_a_block_keep_their_fingers)
{
    TouchLog game;
    const size_t count = 3 * TouchLog::BLOCK_BATCHES + 5;
    std::vector<TouchLog::Finger> fingers;
    for (size_t i = 0; i < count; ++i) {
        // Now and then a batch too many fingers for what is left of a block.
        fingers.assign(i % 97 == 0 ? 300 : 1 + i % 3, TouchLog::Finger{int(i), {float(i), 0}});
        game.add(i, Phase::MOVED, fingers);
    }
    TouchLog copy = game;
    game.add(count, Phase::ENDED, {{-1, {0, 0}}});
    copy.add(count, Phase::CANCELLED, {{-2, {0, 0}}});
    for (const TouchLog* log : {&game, &copy}) {
        ASSERT_EQ(log->size(), count + 1);
        for (size_t i = 0; i < count; ++i) {
            const TouchLog::Batch batch = (*log)[i];
            ASSERT_EQ(batch.step, i);
            ASSERT_EQ(log->fingers(batch).size(), i % 97 == 0 ? 300u : 1 + i % 3) << i;
            for (const TouchLog::Finger& finger : log->fingers(batch))
                ASSERT_EQ(finger.id, int(i));
        }
    }
    EXPECT_EQ(game.fingers(game.back())[0].id, -1);
    EXPECT_EQ(copy.fingers(copy.back())[0].id, -2);
}
