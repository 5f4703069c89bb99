/*
 * Checks how the game picks its language and finds its texts. A stored choice or the overridden
 * device language goes in, an AppLanguage is built over the fixture's store and files, and the
 * tests read back the code, the stored name or a text. The order matters: the device override and
 * the stored choice must be in place before the object is built, because construction already
 * picks the language and loads its file. Failures that end the process are run as death tests.
 */
#include "app/AppLanguage.h"

#include "app/StoredKeys.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::Device;

namespace {

// gtest builds a new fixture object for each test, so a choice stored by one test does not reach
// the next through `store`. The device override is static and needs the reset in TearDown.
class AppLanguageTest : public testing::Test {
protected:
    // In this style the child process runs the test again from its start up to the dying
    // statement, so overrides set earlier in the test hold there too.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { Device::setLanguageOverride(std::nullopt); }

    // The language a fresh start picks with this device language and stored choice.
    int startWith(int device, std::optional<std::string> choice)
    {
        Device::setLanguageOverride(device);
        if (choice) StoredKeys::APP_LANGUAGE.set(*choice, store);
        return AppLanguage(store, files).getLanguage();
    }

    engine::Store store{":memory:"};
    engine::Files files{WEXMOOR_FIXTURES "/app"};
};

TEST_F(AppLanguageTest, the_stored_choice_or_the_device_decides)
{
    struct Case {
        int device;
        std::optional<std::string> choice;
        int expected;
    };
    // "deviceLanguage" defers to the device, so a Spanish device gives SPANISH. An unrecognised
    // name does not: "klingon" on a German device gives ENGLISH, and so does "German", as names
    // are case-sensitive.
    const Case cases[] = {
        {Device::FRENCH, std::nullopt, AppLanguage::ENGLISH},
        {Device::GERMAN, std::nullopt, AppLanguage::GERMAN},
        {Device::SPANISH, "deviceLanguage", AppLanguage::SPANISH},
        {Device::GERMAN, "english", AppLanguage::ENGLISH},
        {Device::ENGLISH, "spanish", AppLanguage::SPANISH},
        {Device::ENGLISH, "german", AppLanguage::GERMAN},
        {Device::GERMAN, "klingon", AppLanguage::ENGLISH},
        {Device::SPANISH, "German", AppLanguage::ENGLISH},
    };
    for (const Case& c : cases) {
        // The rows share one store and startWith writes nothing for nullopt, so a choice left by
        // an earlier row would decide such a row.
        store.deleteKey("appLanguage");
        EXPECT_EQ(startWith(c.device, c.choice), c.expected) << c.device << " " << c.choice.value_or("-");
    }
}

TEST_F(AppLanguageTest, device_language_is_reduced_to_the_three_codes)
{
    // One object serves all rows, so getDeviceLanguage has to follow an override changed after
    // construction.
    AppLanguage language(store, files);
    const std::pair<int, int> cases[] = {{Device::ENGLISH, 0},
                                         {Device::GERMAN, 4},
                                         {Device::SPANISH, 5},
                                         {Device::FRENCH, 0},
                                         {Device::JAPANESE, 0}};
    for (auto& [device, reduced] : cases) {
        Device::setLanguageOverride(device);
        EXPECT_EQ(language.getDeviceLanguage(), reduced) << device;
    }
}

TEST_F(AppLanguageTest, language_names)
{
    EXPECT_EQ(AppLanguage::getLanguageString(4), "german");
    EXPECT_EQ(AppLanguage::getLanguageString(5), "spanish");
    EXPECT_EQ(AppLanguage::getLanguageString(0), "english");
    EXPECT_EQ(AppLanguage::getLanguageString(2), "english");
    EXPECT_EQ(AppLanguage::getLanguageString(-1), "english");
}

TEST_F(AppLanguageTest, texts_come_from_the_language_file)
{
    Device::setLanguageOverride(Device::GERMAN);
    AppLanguage language(store, files);
    EXPECT_EQ(language.getString("main-buttons", "back"), "Zurück");
}

// A page asking for a text the file lacks stops the game naming the file and the text,
// rather than showing the key to the player.
TEST_F(AppLanguageTest, a_text_the_file_lacks_is_a_fatal_data_error_naming_it)
{
    Device::setLanguageOverride(Device::GERMAN);
    AppLanguage language(store, files);
    const struct {
        const char* section;
        const char* key;
        const char* message;
    } cases[] = {
        {"main-buttons", "missing-key",
         "data error in languages/german\\.xml, key main-buttons\\.missing-key: the text is missing"},
        {"no-such-section", "back",
         "data error in languages/german\\.xml, key no-such-section\\.back: the text is missing"},
        {"not-a-section", "back",
         "data error in languages/german\\.xml, key not-a-section\\.back: the text is missing"},
    };
    for (const auto& c : cases) {
        // The message is a regular expression matched against the child's stderr, hence the
        // escaped dots.
        EXPECT_EXIT(language.getString(c.section, c.key), testing::ExitedWithCode(2), c.message)
            << c.section << "." << c.key;
    }
}

TEST_F(AppLanguageTest, set_language_stores_the_name_and_reloads)
{
    Device::setLanguageOverride(Device::ENGLISH);
    AppLanguage language(store, files);
    EXPECT_EQ(language.getString("main-buttons", "play"), "Play");

    language.setLanguage(AppLanguage::SPANISH);
    EXPECT_EQ(language.getLanguage(), AppLanguage::SPANISH);
    EXPECT_EQ(StoredKeys::APP_LANGUAGE.get(store), "spanish");
    // The same object now answers in Spanish, which shows that setLanguage loaded the new file.
    EXPECT_EQ(language.getString("main-buttons", "back"), "Atrás");

    // An unknown code is stored by name, and the stored name decides.
    language.setLanguage(Device::FRENCH);
    EXPECT_EQ(StoredKeys::APP_LANGUAGE.get(store), "english");
    EXPECT_EQ(language.getLanguage(), AppLanguage::ENGLISH);
    EXPECT_EQ(language.getString("main-buttons", "back"), "Back");
}

TEST_F(AppLanguageTest, without_a_language_file_every_text_shows_its_key)
{
    engine::Files empty(WEXMOOR_FIXTURES "/data");
    AppLanguage language(store, empty);
    // "back" is the key itself; the English text would be "Back". With no file to load, the result
    // is the same for any device language, so none is set.
    EXPECT_EQ(language.getString("main-buttons", "back"), "back");
}

TEST_F(AppLanguageTest, a_broken_language_file_is_a_fatal_data_error)
{
    engine::Files broken(WEXMOOR_FIXTURES "/app/broken");
    Device::setLanguageOverride(Device::ENGLISH);
    // The object is built inside the macro because the constructor itself exits.
    EXPECT_EXIT(AppLanguage(store, broken), testing::ExitedWithCode(2), "languages/english\\.xml");
}

} // namespace
