/*
 * Checks which part of a scroll view's content reaches the screen, in two ways. The first test
 * visits a node tree with a plain renderer, and probe nodes record the clip rectangle in force
 * when they are drawn. The second draws a frame through GL and reads pixels on both sides of the
 * viewport's edges.
 */
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ScrollView.h"
#include "support/DirectorFixture.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

// Notes the renderer's clip rectangle when it is drawn.
class ClipProbe : public Node {
public:
    static RefPtr<ClipProbe> make() { return createWith<ClipProbe>(); }
    std::optional<Rect> seen;
    bool drawn = false;
    void draw(Renderer& renderer, const AffineTransform&) override
    {
        drawn = true;
        // Without a clip the old value stays, so a test that visits the tree again has to reset
        // seen first.
        if (const Rect* clip = renderer.getClipRect()) seen = *clip;
    }
};

class ScrollViewClipTest : public test::DirectorFixture {};

} // namespace

TEST_F(ScrollViewClipTest, content_draws_inside_the_viewport_clip_and_nothing_else_does)
{
    auto root = Node::create();
    auto view = ScrollView::create({300, 200});
    view->setPosition(100, 50);
    view->setScale(0.5f);
    root->addChild(view);
    auto inside = ClipProbe::make();
    view->getContainer()->addChild(inside);
    auto after = ClipProbe::make();
    root->addChild(after);

    Renderer renderer;
    renderer.beginFrame();
    root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    ASSERT_TRUE(inside->seen);
    // The scale halves the viewport but not its position: 300 × 200 at (100, 50) becomes 150 ×
    // 100.
    EXPECT_EQ(*inside->seen, Rect(100, 50, 150, 100));
    EXPECT_TRUE(after->drawn);
    EXPECT_FALSE(after->seen);

    // Nested views clip to what both let through.
    auto outer = ScrollView::create({120, 400});
    outer->setPosition(50, 0);
    view->removeFromParent();
    view->setScale(1);
    view->setPosition(0, 0);
    outer->getContainer()->addChild(view);
    root->addChild(outer);
    inside->seen.reset();
    renderer.beginFrame();
    root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    ASSERT_TRUE(inside->seen);
    // In x, outer spans 50 to 170 and view 50 to 350, which leaves 120; in y, 0 to 400 and 0 to
    // 200 leave 200.
    EXPECT_EQ(*inside->seen, Rect(50, 0, 120, 200));

    view->setClippingToBounds(false);
    outer->setClippingToBounds(false);
    inside->seen.reset();
    renderer.beginFrame();
    root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    EXPECT_FALSE(inside->seen);
}

TEST_F(ScrollViewClipTest, the_gl_renderer_shows_content_only_inside_the_viewport)
{
    wexmoor::test::GLTestContext gl(160, 120);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.renderer().setClearColor({0, 0, 0, 1});

    auto root = Node::create();
    auto view = ScrollView::create({80, 60});
    view->setPosition(40, 30);
    view->setContainerSize({400, 400});
    view->getContainer()->addChild(ColorLayer::create({255, 0, 0, 255}, 400, 400));
    // The red layer now starts at (20, 10), left of and below the viewport at (40, 30), so black
    // at x 38 or y 28 comes from clipping and not from a lack of content.
    view->setContentOffset({-20, -20});
    root->addChild(view);
    // Drawn after the view: must not be clipped.
    auto corner = ColorLayer::create({0, 0, 255, 255}, 10, 10);
    root->addChild(corner);

    Image frame = gl.drawFrame(*root);
    // Image rows run from the top; world y from the bottom.
    auto at = [&](int x, int y) { return frame.getPixel(x, gl.height() - 1 - y); };
    const Color4B red{255, 0, 0, 255}, black{0, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(41, 31), red);
    EXPECT_EQ(at(118, 88), red);
    EXPECT_EQ(at(38, 60), black);
    EXPECT_EQ(at(121, 60), black);
    EXPECT_EQ(at(80, 28), black);
    EXPECT_EQ(at(80, 91), black);
    EXPECT_EQ(at(5, 5), blue);
}
