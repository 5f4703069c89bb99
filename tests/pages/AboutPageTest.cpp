/*
 * Opens the about page through the menus fixture and checks its links in both states, with no site
 * address and with addresses from a fixture file, and then the ways back to the settings. The link
 * test puts its file into a content folder of its own before the page opens.
 */
#include "pages/AboutPage.h"

#include "MenusFixture.h"
#include "engine/render/Label.h"
#include "support/LinkedContentRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AboutPageTest : public test::MenusFixture {
protected:
    AboutPage* page = nullptr;

    // Returns nothing because ASSERT_NE compiles only in a void function; the page is handed over
    // through the field instead.
    void openPage()
    {
        page = open<AboutPage>(SCENE_ABOUT);
        ASSERT_NE(page, nullptr);
    }
};

TEST_F(AboutPageTest, without_addresses_the_page_shows_its_text_and_no_dead_link)
{
    openPage();
    EXPECT_TRUE(sceneReported("ABOUT"));
    // The checks below hold only while the content names no site, so the test steps aside once it
    // does.
    if (!MenuLinks::read().site.empty()) GTEST_SKIP() << "the game has a web site now";
    EXPECT_EQ(page->getSiteItem(), nullptr);
    EXPECT_EQ(page->getPrivacyItem(), nullptr);
    ASSERT_NE(page->getCopyRight(), nullptr);
}

TEST_F(AboutPageTest, the_two_links_show_their_addresses_and_open_them)
{
    test::LinkedContentRoot content("about-page-links", {"links.xml"});
    std::filesystem::copy_file(std::filesystem::path(WEXMOOR_FIXTURES) / "pages/links/links.xml",
                               content.folder() / "links.xml");
    openPage();
    ASSERT_NE(page->getSiteItem(), nullptr);
    ASSERT_NE(page->getPrivacyItem(), nullptr);
    // Left-aligned at x = 100, each below the previous, the copyright last.
    for (engine::Node* node :
         {static_cast<engine::Node*>(page->getSiteItem()), static_cast<engine::Node*>(page->getPrivacyItem()),
          static_cast<engine::Node*>(page->getCopyRight())})
        EXPECT_FLOAT_EQ(node->getBoundingBox().getMinX(), AboutPage::LEFT);
    EXPECT_GT(page->getSiteItem()->getBoundingBox().getMinY(),
              page->getPrivacyItem()->getBoundingBox().getMaxY());
    EXPECT_GT(page->getPrivacyItem()->getBoundingBox().getMinY(),
              page->getCopyRight()->getBoundingBox().getMaxY());

    // Pressed in the opposite order to their place on the page, so the recorded addresses show
    // that each item opens its own.
    press(page->getPrivacyItem());
    press(page->getSiteItem());
    EXPECT_EQ(openedURLs,
              (std::vector<std::string>{"https://wexmoor.test/privacy", "https://wexmoor.test/"}));
    EXPECT_EQ(timesPlayed("btn-press"), 2);
}

TEST_F(AboutPageTest, back_button_and_keys_return_to_the_settings)
{
    // Pass 0 presses the button, 1 the back key and 2 the menu key. Each pass opens the page
    // afresh because the one before ended on the settings.
    for (int way = 0; way < 3; ++way) {
        openPage();
        if (way == 0)
            press(page->getBackItem());
        else
            keyTap(way == 1 ? engine::KeyCode::KEY_BACK : engine::KeyCode::KEY_MENU);
        finishFade();
        EXPECT_EQ(sceneOnStage(), SCENE_MORE) << way;
    }
}

} // namespace
