/*
 * Checks how the quit question is answered: yes and the back key end the app through the director,
 * no fades to the start page, and the menu key fades to the settings.
 */
#include "pages/ExitPage.h"

#include "MenusFixture.h"
#include "engine/render/Label.h"

#include <gtest/gtest.h>

namespace {

class ExitPageTest : public test::MenusFixture {
protected:
    ExitPage* page = nullptr;

    void openPage()
    {
        page = open<ExitPage>(SCENE_EXIT);
        ASSERT_NE(page, nullptr);
    }
};

TEST_F(ExitPageTest, asks_and_yes_ends_the_app)
{
    openPage();
    EXPECT_TRUE(sceneReported("EXIT"));
    EXPECT_EQ(page->getMessage()->getString(), "Quit Wexmoor?");
    EXPECT_FALSE(director->isEnding());
    press(page->getYesItem());
    EXPECT_TRUE(director->isEnding());
}

TEST_F(ExitPageTest, the_back_key_ends_the_app)
{
    openPage();
    keyTap(engine::KeyCode::KEY_BACK);
    EXPECT_TRUE(director->isEnding());
}

TEST_F(ExitPageTest, no_returns_to_the_start_page_and_the_menu_key_opens_the_settings)
{
    openPage();
    press(page->getNoItem());
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    finishFade();
    EXPECT_EQ(sceneOnStage(), SCENE_START);

    // The no button has already left the page, so it is opened again and the pointer fetched anew
    // for the second way out.
    openPage();
    keyTap(engine::KeyCode::KEY_MENU);
    finishFade();
    EXPECT_EQ(sceneOnStage(), SCENE_MORE);
    EXPECT_FALSE(director->isEnding());
}

} // namespace
