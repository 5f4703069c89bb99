/*
 * Presses the rows, switches and buttons of the settings page and checks what each press leaves
 * behind: the setting itself, the button shown, the clicks played and the analytics reports. A
 * switch is a pair of sprites of which one is visible, and its row toggles it as well. Reports and
 * opened links pile up in the fixture's vectors for the whole test, so their counts are totals and
 * their order is the order of the presses. Settings that the page should show from the start are
 * set before it is opened.
 */
#include "pages/MorePage.h"

#include "MenusFixture.h"
#include "app/AppSound.h"
#include "app/StoredKeys.h"
#include "engine/ui/MenuItemSprite.h"
#include "objects/Weather.h"
#include "pages/MenuParts.h"
#include "support/LinkedContentRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class MorePageTest : public test::MenusFixture {
protected:
    MorePage* page = nullptr;

    void SetUp() override
    {
        test::MenusFixture::SetUp();
        // A known start for the tests that toggle sound and music and count clicks. A test that
        // wants one of them off changes it before openPage.
        AppSound::getInstance()->setSound(true);
        AppSound::getInstance()->setMusic(true);
    }

    void openPage()
    {
        page = open<MorePage>(SCENE_MORE);
        ASSERT_NE(page, nullptr);
    }

    // The visible button of a switch, as a finger finds it.
    static engine::MenuItemSprite* shown(engine::MenuItemSprite* on, engine::MenuItemSprite* off)
    {
        // Visibility is read at the moment of the call, so the helper has to be called again after
        // each press. When the on button is hidden the off button is returned without a look at
        // its own state.
        return on->isVisible() ? on : off;
    }
};

TEST_F(MorePageTest, opens_with_the_language_in_use_and_one_button_per_switch)
{
    // Weather and music are off while sound stays on from SetUp, so a page that showed every pair
    // the same way would fail.
    StoredKeys::WEATHER_FX.set(false);
    AppSound::getInstance()->setMusic(false);
    openPage();
    EXPECT_TRUE(sceneReported("MORE"));
    // Opening the page reports the scene but must not count as following a link.
    EXPECT_EQ(events("SETTINGS", "LINK").size(), 0u);
    EXPECT_EQ(page->getLanguageLine(), "Language: English");
    EXPECT_EQ(menu_parts::itemText(page->getLanguageItem()), "Language: English");
    EXPECT_TRUE(page->soundOnButton->isVisible());
    EXPECT_FALSE(page->soundOffButton->isVisible());
    EXPECT_FALSE(page->musicOnButton->isVisible());
    EXPECT_TRUE(page->musicOffButton->isVisible());
    EXPECT_FALSE(page->weatherOnButton->isVisible());
    EXPECT_TRUE(page->weatherOffButton->isVisible());
}

TEST_F(MorePageTest, the_language_line_names_the_device_language_the_app_follows)
{
    // The override alone does not change the texts already loaded, so they are loaded again before
    // the page opens.
    engine::Device::setLanguageOverride(engine::Device::GERMAN);
    AppLanguage::getInstance()->loadLanguage();
    openPage();
    EXPECT_EQ(page->getLanguageLine(), "Sprache: Deutsch");
}

TEST_F(MorePageTest, with_sound_off_the_sound_row_turns_it_on_with_a_click_and_reports_each_change)
{
    // Starting from off shows that the switch acts before the click: the first press is heard
    // because sound is already on, the second is silent because it is already off. The click count
    // therefore goes 0, 1, 1.
    AppSound::getInstance()->setSound(false);
    openPage();
    press(page->getSoundRow());
    EXPECT_TRUE(AppSound::getInstance()->getSoundStatus());
    EXPECT_TRUE(StoredKeys::SOUND_ON.get());
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    EXPECT_TRUE(page->soundOnButton->isVisible());
    EXPECT_FALSE(page->soundOffButton->isVisible());

    // The switch itself does the same as its row; now off, the click is not heard.
    press(shown(page->soundOnButton, page->soundOffButton));
    EXPECT_FALSE(AppSound::getInstance()->getSoundStatus());
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    auto reported = events("SETTINGS", "SOUND_FX");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].label, "on");
    EXPECT_EQ(reported[0].value, 1);
    EXPECT_EQ(reported[1].value, 0);
}

TEST_F(MorePageTest, the_music_row_stops_and_restarts_the_music)
{
    openPage();
    press(page->getMusicRow());
    EXPECT_FALSE(AppSound::getInstance()->getMusicStatus());
    // The status is the player's setting and the state is what the music is doing; both have to
    // follow the press.
    EXPECT_EQ(AppSound::getInstance()->getMusicState(), AppSound::MUSIC_STOPPED);
    EXPECT_TRUE(page->musicOffButton->isVisible());
    press(shown(page->musicOnButton, page->musicOffButton));
    EXPECT_EQ(AppSound::getInstance()->getMusicState(), AppSound::MUSIC_PLAYING);
    auto reported = events("SETTINGS", "MUSIC");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].label, "off");
    EXPECT_EQ(reported[0].value, 0);
    EXPECT_EQ(reported[1].value, 1);
    // Both presses click, since turning the music off leaves the sound effects on.
    EXPECT_EQ(timesPlayed("btn-press"), 2);
}

TEST_F(MorePageTest, weather_effects_off_holds_for_the_next_level_opened)
{
    LevelFileData rainyLevel;
    rainyLevel.weather = Weather::HEAVY_RAIN_LEVEL_VALUE;
    openPage();
    // The counterpart to the null check below: with effects on, this level does get weather, so
    // the later null comes from the switch and not from the level data.
    EXPECT_NE(Weather::createForLevel(rainyLevel), nullptr);
    press(page->getWeatherRow());
    EXPECT_FALSE(StoredKeys::WEATHER_FX.get());
    EXPECT_TRUE(page->weatherOffButton->isVisible());
    EXPECT_EQ(Weather::createForLevel(rainyLevel), nullptr);
    auto reported = events("SETTINGS", "WEATHER_FX");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].label, "off");
    EXPECT_EQ(reported[0].value, 0);
    // The click comes first, whatever the switch does.
    EXPECT_EQ(timesPlayed("btn-press"), 1);
}

// One way off the page and the scene it leads to. The first field becomes the test's name.
struct MoreButtonCase {
    const char* what;
    // A pointer to the getter rather than to an item, because the table is filled before any page
    // exists. The getter is called on the page that the test has opened.
    engine::MenuItem* (MorePage::*item)() const; // null: a key instead
    engine::KeyCode key;
    int target;
};

class MorePageButtonTest : public MorePageTest, public testing::WithParamInterface<MoreButtonCase> {};

TEST_P(MorePageButtonTest, goes_where_its_table_says)
{
    const MoreButtonCase& c = GetParam();
    openPage();
    if (c.item) {
        press((page->*c.item)());
        EXPECT_EQ(timesPlayed("btn-press"), 1);
    } else {
        // The key is read only in rows without an item; the others carry KEY_NONE to fill the
        // field.
        keyTap(c.key);
    }
    finishFade();
    EXPECT_EQ(sceneOnStage(), c.target);
}

// The language line and its arrow are separate items with the same target. For menu_key_stays the
// target is the scene already on stage, so the key must leave the page where it is.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MorePageButtonTest,
    testing::Values(
        MoreButtonCase{"back", &MorePage::getBackItem, engine::KeyCode::KEY_NONE, SCENE_START},
        MoreButtonCase{"language_line", &MorePage::getLanguageItem, engine::KeyCode::KEY_NONE,
                       SCENE_LANGUAGE},
        MoreButtonCase{"language_arrow", &MorePage::getLanguageArrow, engine::KeyCode::KEY_NONE,
                       SCENE_LANGUAGE},
        MoreButtonCase{"about", &MorePage::getAboutItem, engine::KeyCode::KEY_NONE, SCENE_ABOUT},
        MoreButtonCase{"credits", &MorePage::getCreditsItem, engine::KeyCode::KEY_NONE, SCENE_CREDITS},
        MoreButtonCase{"tutorial", &MorePage::getTutorialItem, engine::KeyCode::KEY_NONE, SCENE_TUTORIAL},
        MoreButtonCase{"back_key", nullptr, engine::KeyCode::KEY_BACK, SCENE_START},
        MoreButtonCase{"menu_key_stays", nullptr, engine::KeyCode::KEY_MENU, SCENE_MORE}),
    [](const testing::TestParamInfo<MoreButtonCase>& testCase) { return testCase.param.what; });

TEST_F(MorePageTest, the_shipped_links_file_shows_no_link_the_game_does_not_have)
{
    openPage();
    // The expected count is read from the links file itself, so the test holds however many links
    // the file lists.
    MenuLinks shipped = MenuLinks::read();
    EXPECT_EQ(page->getLinkItems().size(), shipped.social.size());
}

TEST_F(MorePageTest, only_links_that_can_be_followed_are_shown_and_each_opens_its_address)
{
    // The test's own links file has to be in place before the page opens. Without options
    // copy_file fails on an existing target, so the folder must not hold a links.xml yet.
    test::LinkedContentRoot content("more-page-links", {"links.xml"});
    std::filesystem::copy_file(std::filesystem::path(WEXMOOR_FIXTURES) / "pages/links/links.xml",
                               content.folder() / "links.xml");
    openPage();
    // The empty one, the closed service and the file address are left out.
    ASSERT_EQ(page->getLinks().size(), 2u);
    EXPECT_EQ(page->getLinks()[0].id, "twitter");
    EXPECT_EQ(page->getLinks()[1].id, "mail");
    ASSERT_EQ(page->getLinkItems().size(), 2u);
    // Right of the title, 90 apart, the last 60 in from the right edge (the panel is full of
    // switches).
    engine::Size visible = director->getVisibleSize();
    // On a screen 960 wide and 640 high the two links stand at x = 810 and 900, both measured from
    // the right edge, and the second at y = 560.
    EXPECT_FLOAT_EQ(worldPosition(page->getLinkItems()[0]).x, visible.width - 60 - 90);
    EXPECT_FLOAT_EQ(worldPosition(page->getLinkItems()[1]).x, visible.width - 60);
    EXPECT_FLOAT_EQ(worldPosition(page->getLinkItems()[1]).y, visible.height - 80);

    // Pressed in reverse order, so the recorded addresses and labels show that each item opens its
    // own link and not simply the next in the list.
    press(page->getLinkItems()[1]);
    press(page->getLinkItems()[0]);
    EXPECT_EQ(openedURLs,
              (std::vector<std::string>{"mailto:hello@wexmoor.test", "https://social.test/wexmoor"}));
    auto reported = events("SETTINGS", "LINK");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].label, "mail");
    EXPECT_EQ(reported[1].label, "twitter");
    EXPECT_EQ(reported[1].value, 0);
}

} // namespace

// The two switches of the player's needs: each stores its setting with the others, shows it
// and reports it; the next level opened reads it.
TEST_F(MorePageTest, colour_blind_and_left_handed_switches_store_their_settings)
{
    // Each entry ties a switch's report action to its row getter, its stored key and its pair of
    // buttons through member pointers, so one loop body can check both switches.
    const struct {
        const char* action;
        engine::MenuItem* (MorePage::*row)() const;
        const BoolKey* key;
        engine::MenuItemSprite* MorePage::*onButton;
        engine::MenuItemSprite* MorePage::*offButton;
    } switches[] = {
        {"COLOUR_BLIND", &MorePage::getColourBlindRow, &StoredKeys::COLOUR_BLIND,
         &MorePage::colourBlindOnButton, &MorePage::colourBlindOffButton},
        {"LEFT_HANDED", &MorePage::getLeftHandedRow, &StoredKeys::LEFT_HANDED, &MorePage::leftHandedOnButton,
         &MorePage::leftHandedOffButton},
    };
    // Both switches are tried on the same open page, and each is turned back off before the next
    // one starts.
    openPage();
    for (const auto& s : switches) {
        SCOPED_TRACE(s.action);
        // Off is the expected setting when nothing has been stored.
        EXPECT_FALSE(s.key->get());
        EXPECT_TRUE((page->*s.offButton)->isVisible());
        EXPECT_FALSE((page->*s.onButton)->isVisible());
        press((page->*s.row)());
        EXPECT_TRUE(s.key->get());
        EXPECT_TRUE((page->*s.onButton)->isVisible());
        EXPECT_FALSE((page->*s.offButton)->isVisible());
        // The filter by action keeps the first switch's reports out of the second's count. The
        // list is a copy taken after one press, so it holds a single report with value 1 for "on";
        // the press that follows is not in it.
        auto reported = events("SETTINGS", s.action);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].value, 1);
        // The same row turns the setting off again, which shows that it toggles and does not
        // merely switch on.
        press((page->*s.row)());
        EXPECT_FALSE(s.key->get());
    }
}
