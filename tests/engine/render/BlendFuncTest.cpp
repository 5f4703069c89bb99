/*
 * Checks how blend functions and vertex colours are converted for drawing with premultiplied
 * alpha. First the blend state itself is mapped, then the colour that goes with it, then the
 * single-channel rounding both rest on for exact bytes. These are plain value computations, so no
 * renderer is created.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(BlendFuncTest, normal_and_additive_draw_with_the_premultiplied_state_and_others_as_given)
{
    EXPECT_EQ(BlendFunc::NORMAL.drawn(), BlendFunc::PREMULTIPLIED);
    EXPECT_EQ(BlendFunc::ADDITIVE.drawn(), BlendFunc::PREMULTIPLIED);
    EXPECT_EQ(BlendFunc::PREMULTIPLIED.drawn(), BlendFunc::PREMULTIPLIED);
    EXPECT_EQ(BlendFunc::OPAQUE.drawn(), BlendFunc::OPAQUE);
    const BlendFunc multiply{BlendFactor::DST_COLOR, BlendFactor::ZERO};
    EXPECT_EQ(multiply.drawn(), multiply);
}

TEST(BlendFuncTest, vertex_colours_are_premultiplied_for_the_blend_they_came_with)
{
    struct Case {
        BlendFunc blend;
        Color4B straight, drawn;
    };
    // Worked through for NORMAL at alpha 128: 200 * 128 / 255 = 100.4 gives 100, and 51 * 128 /
    // 255 = 25.6 gives 26, so truncating would fail here. ADDITIVE scales the colour the same way
    // but stores alpha 0.
    const Case cases[] = {
        {BlendFunc::NORMAL, {200, 100, 51, 128}, {100, 50, 26, 128}},
        {BlendFunc::NORMAL, {200, 100, 51, 255}, {200, 100, 51, 255}},
        {BlendFunc::NORMAL, {200, 100, 51, 0}, {0, 0, 0, 0}},
        // Additive: nothing of what lies below is taken away.
        {BlendFunc::ADDITIVE, {200, 100, 51, 128}, {100, 50, 26, 0}},
        {BlendFunc::ADDITIVE, {255, 255, 255, 255}, {255, 255, 255, 0}},
        // Already premultiplied, or not an alpha blend: as given.
        {BlendFunc::PREMULTIPLIED, {100, 50, 26, 128}, {100, 50, 26, 128}},
        {BlendFunc::OPAQUE, {200, 100, 51, 128}, {200, 100, 51, 128}},
    };
    for (const Case& c : cases) {
        const Color4B drawn = c.blend.drawnColour(c.straight);
        EXPECT_EQ(drawn, c.drawn) << int(c.straight.r) << " " << int(c.straight.a) << " → " << int(drawn.r)
                                  << " " << int(drawn.g) << " " << int(drawn.b) << " " << int(drawn.a);
    }
}

TEST(BlendFuncTest, a_premultiplied_channel_rounds_to_the_nearest)
{
    // All 65536 pairs are tried. As 255 is odd, no exact product lies halfway between two
    // integers, so a bound of 0.5 admits just one result.
    for (unsigned c = 0; c < 256; ++c)
        for (unsigned a = 0; a < 256; ++a) {
            const double exact = double(c) * double(a) / 255;
            ASSERT_LE(std::abs(premultipliedChannel(uint8_t(c), uint8_t(a)) - exact), 0.5) << c << " " << a;
        }
    EXPECT_EQ(premultipliedChannel(255, 77), 77);
    EXPECT_EQ(premultipliedChannel(77, 255), 77);
}

} // namespace
} // namespace engine
