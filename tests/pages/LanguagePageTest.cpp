/*
 * Drives the language page through the stored language key, the device language override and the
 * shared AppLanguage. The tests that need another language set the key or the override first, then
 * call loadLanguage, then open the page, because the marked entry is expected to follow what was
 * loaded by then. Choosing an entry switches the texts and leads to the settings page.
 */
#include "pages/LanguagePage.h"

#include "MenusFixture.h"
#include "app/StoredKeys.h"
#include "engine/io/Store.h"

#include <gtest/gtest.h>

namespace {

class LanguagePageTest : public test::MenusFixture {
protected:
    LanguagePage* page = nullptr;

    void openPage()
    {
        page = open<LanguagePage>(SCENE_LANGUAGE);
        ASSERT_NE(page, nullptr);
    }
};

TEST_F(LanguagePageTest, with_german_in_use_the_german_entry_is_marked)
{
    StoredKeys::APP_LANGUAGE.set("german");
    AppLanguage::getInstance()->loadLanguage();
    openPage();
    EXPECT_TRUE(sceneReported("LANGUAGE"));
    EXPECT_EQ(page->getEntryText(0), "English");
    EXPECT_EQ(page->getEntryText(1), "Español");
    EXPECT_EQ(page->getEntryText(2), "> Deutsch <");
}

TEST_F(LanguagePageTest, the_mark_follows_the_device_language)
{
    // No language is stored here, so the device decides. The fixture has already loaded English,
    // hence the second loadLanguage after the override.
    engine::Device::setLanguageOverride(engine::Device::SPANISH);
    AppLanguage::getInstance()->loadLanguage();
    openPage();
    EXPECT_EQ(page->getEntryText(1), "> Español <");
    EXPECT_EQ(page->getEntryText(0), "English");
}

TEST_F(LanguagePageTest, choosing_english_while_following_the_device_fixes_english)
{
    engine::Device::setLanguageOverride(engine::Device::GERMAN);
    AppLanguage::getInstance()->loadLanguage();
    // The app must be following the device at this point, or the stored "english" below would not
    // show that the choice ended that.
    ASSERT_EQ(StoredKeys::APP_LANGUAGE.get(), AppLanguage::DEVICE_LANGUAGE);
    openPage();
    press(page->getEntryItem(0));
    // No click: the settings page in the new language is the answer.
    EXPECT_EQ(timesPlayed("btn-press"), 0);
    EXPECT_EQ(StoredKeys::APP_LANGUAGE.get(), "english");
    EXPECT_EQ(AppLanguage::getInstance()->getLanguage(), AppLanguage::ENGLISH);
    finishFade();
    MorePage* more = pageOnStage<MorePage>();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->getLanguageLine(), "Language: English");
    // Held across launches: a fresh read of the store still says English though the device is German.
    AppLanguage::getInstance()->loadLanguage();
    EXPECT_EQ(AppLanguage::getInstance()->getLanguage(), AppLanguage::ENGLISH);
}

TEST_F(LanguagePageTest, each_entry_switches_every_text_at_once)
{
    // English comes last because the fixture starts in English: this way every step has to change
    // the title, the last one back from German.
    const std::pair<size_t, const char*> cases[] = {{1, "Ajustes"}, {2, "Einstellungen"}, {0, "Settings"}};
    for (auto [entry, title] : cases) {
        openPage();
        press(page->getEntryItem(entry));
        finishFade();
        ASSERT_NE(pageOnStage<MorePage>(), nullptr) << entry;
        EXPECT_EQ(AppLanguage::getInstance()->getString("more-page", "more"), title) << entry;
    }
}

TEST_F(LanguagePageTest, back_button_and_keys_return_to_the_settings)
{
    for (int way = 0; way < 3; ++way) {
        openPage();
        if (way == 0)
            press(page->getBackItem());
        else
            keyTap(way == 1 ? engine::KeyCode::KEY_BACK : engine::KeyCode::KEY_MENU);
        finishFade();
        EXPECT_EQ(sceneOnStage(), SCENE_MORE) << way;
    }
    // The count covers all three rounds: way 0, the button, clicks once and the two keys are
    // silent.
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    EXPECT_EQ(StoredKeys::APP_LANGUAGE.get(), AppLanguage::DEVICE_LANGUAGE);
}

} // namespace
