// The start page and the level selection drawn for real (offscreen GL) as a player reaches
// them, written to <build>/screenshots/ for a person to look at; the README's pictures are
// taken from there.

#include "PagesFixture.h"
#include "app/StoredKeys.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "pages/CreditsPage.h"
#include "pages/ExitPage.h"
#include "pages/LanguagePage.h"
#include "pages/LevelSelection.h"
#include "pages/MorePage.h"
#include "pages/StartPage.h"
#include "pages/Tutorial.h"
#include "shell/AppDelegate.h"
#include "support/OffscreenApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using engine::Vec2;

namespace {

class PageScreenshotTest : public test::PagesFixture {
protected:
    static constexpr int WIDTH = test::SCREEN_WIDTH, HEIGHT = test::SCREEN_HEIGHT;
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;

    void SetUp() override
    {
        test::PagesFixture::SetUp();
        std::string error;
        platform = test::launchOffscreen(app, &error);
        if (!platform) GTEST_SKIP() << "no offscreen GL here: " << error;
    }

    void TearDown() override
    {
        platform.reset();
        engine::Device::setDPIOverride(std::nullopt);
        test::PagesFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            platform->fixedFrame();
    }

    void tapScreen(Vec2 p)
    {
        platform->touchBegan(1, p);
        frames(3);
        platform->touchEnded(1, p);
    }

    // Taps the middle of an item of the page on stage.
    void tapItem(const engine::MenuItem* item)
    {
        ASSERT_NE(item, nullptr);
        engine::Rect r = item->rect();
        tapScreen(item->getParent()->convertToWorldSpace({r.getMidX(), r.getMidY()}));
    }

    // Saves the latest frame and reads it back.
    engine::Image shoot(const std::string& name) { return test::shootFrame(*platform, name); }

    // The share of pixels inside the box (pixels, from the top left) that differ clearly
    // between two pictures.
    static double changedShare(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1)
    {
        long changed = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                size_t at = (size_t(y) * size_t(a.getWidth()) + size_t(x)) * 4;
                const uint8_t* p = a.getData() + at;
                const uint8_t* q = b.getData() + at;
                bool differs = false;
                for (int c = 0; c < 3; ++c)
                    differs = differs || std::abs(int(p[c]) - int(q[c])) > 40;
                changed += differs;
            }
        return double(changed) / double(all);
    }

    // The share of pixels inside the box that are near white: the logo's outline and the
    // texts, never the water.
    static double brightShare(const engine::Image& image, int x0, int y0, int x1, int y1)
    {
        long bright = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const uint8_t* p = image.getData() + (size_t(y) * size_t(image.getWidth()) + size_t(x)) * 4;
                bright += p[0] > 200 && p[1] > 200 && p[2] > 180;
            }
        return double(bright) / double(all);
    }
};

TEST_F(PageScreenshotTest, the_start_page_and_the_level_selection)
{
    StoredKeys::highScore(1).set("23,0,0");
    ASSERT_NE(pageOnStage<StartPage>(), nullptr);
    // Three of the four demonstration aircraft are over the page by then.
    frames(520);
    engine::Image start = shoot("start-page.png");
    ASSERT_EQ(start.getWidth(), WIDTH);
    // The play button's text and the logo are drawn.
    EXPECT_GT(brightShare(start, 468, 360, 668, 440), 0.02);

    tapScreen({WIDTH / 2.f, HEIGHT / 2.f - 80});
    frames(60);
    ASSERT_NE(pageOnStage<LevelSelection>(), nullptr);
    engine::Image selection = shoot("level-selection.png");
    ASSERT_EQ(selection.getWidth(), WIDTH);
    // The centred card covers the middle of the screen, where the play button was.
    EXPECT_GT(changedShare(start, selection, 468, 220, 668, 420), 0.5);
}

TEST_F(PageScreenshotTest, the_menu_pages)
{
    const int fade = 45;
    frames(10);
    StartPage* start = pageOnStage<StartPage>();
    ASSERT_NE(start, nullptr);
    tapItem(start->getMoreItem());
    frames(fade);
    MorePage* more = pageOnStage<MorePage>();
    ASSERT_NE(more, nullptr);
    engine::Image settings = shoot("settings-page.png");
    // The panel's rows and switches are drawn over the water.
    EXPECT_GT(brightShare(settings, 300, 150, 836, 450), 0.02);

    tapItem(more->getLanguageItem());
    frames(fade);
    ASSERT_NE(pageOnStage<LanguagePage>(), nullptr);
    shoot("language-page.png");
    tapItem(pageOnStage<LanguagePage>()->getEntryItem(0));
    frames(fade);

    tapItem(pageOnStage<MorePage>()->getTutorialItem());
    frames(fade);
    ASSERT_NE(pageOnStage<Tutorial>(), nullptr);
    shoot("tutorial-page.png");
    keyTap(engine::KeyCode::KEY_BACK);
    frames(fade);

    tapItem(pageOnStage<MorePage>()->getCreditsItem());
    // Long enough for the first blocks to have risen to the middle of the screen.
    frames(fade + 150);
    ASSERT_NE(pageOnStage<CreditsPage>(), nullptr);
    shoot("credits-page.png");
    keyTap(engine::KeyCode::KEY_BACK);
    frames(fade);
    keyTap(engine::KeyCode::KEY_BACK);
    frames(fade);

    tapItem(pageOnStage<StartPage>()->getExitItem());
    frames(fade);
    ASSERT_NE(pageOnStage<ExitPage>(), nullptr);
    engine::Image exit = shoot("exit-page.png");
    EXPECT_GT(brightShare(exit, 368, 200, 768, 330), 0.02);
}

} // namespace
