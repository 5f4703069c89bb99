/*
 * Checks how the device layer picks a language, a screen density and which links it opens.
 * Language comes from an override or else from the locale environment, which a scoped helper
 * replaces and restores. Density comes from an override or else from the director's frame height.
 * Links pass a filter before they reach an opener, which the tests swap for a recorder. All of
 * this is process-wide state, so the fixture resets it after each test.
 */
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::Device;

namespace {

// Sets the locale variables for one test and puts the old values back after it.
class ScopedLocaleEnvironment {
public:
    using Values = std::map<std::string, std::string>;
    explicit ScopedLocaleEnvironment(const Values& values)
    {
        // All four variables are saved and cleared first, even those the test does not set.
        // Otherwise a value from the machine running the tests could decide the result.
        for (const char* name : NAMES) {
            const char* old = std::getenv(name);
            // An empty optional means the variable was not set, which differs from being set to an
            // empty string. The destructor needs this to choose between setenv and unsetenv.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedLocaleEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // Only these names are saved and restored. A test that passes any other variable would leave
    // it set for the tests that follow.
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Device::setDPIOverride(std::nullopt);
        Device::setLanguageOverride(std::nullopt);
        // Drops the test's opener, whose captured references are dead once the test body has
        // ended.
        Device::setURLOpener({});
        engine::Director::getInstance()->setFrameSize({960, 640});
    }
};

} // namespace

TEST_F(DeviceTest, locale_names_reduce_to_the_engine_language_codes)
{
    struct Case {
        const char* locale;
        int code;
    };
    // Territory, charset and modifier are ignored and case does not matter, so DE and de_AT@euro
    // both mean German. The language part must be a known two-letter code: d, d3 and deutsch all
    // fall back to English.
    const Case cases[] = {
        {"en_US", Device::ENGLISH},
        {"en_US.UTF-8", Device::ENGLISH},
        {"de_DE", Device::GERMAN},
        {"de_DE.UTF-8", Device::GERMAN},
        {"de_AT@euro", Device::GERMAN},
        {"DE", Device::GERMAN},
        {"es_MX", Device::SPANISH},
        {"es-419", Device::SPANISH},
        {"es", Device::SPANISH},
        {"fr", Device::FRENCH},
        {"fr_CA.UTF-8", Device::FRENCH},
        {"it_IT", Device::ITALIAN},
        {"zh_Hant_TW", Device::CHINESE},
        {"nl_BE", Device::DUTCH},
        {"nb_NO", Device::NORWEGIAN},
        {"ja_JP.eucJP", Device::JAPANESE},
        // Nothing known: English.
        {"", Device::ENGLISH},
        {"C", Device::ENGLISH},
        {"POSIX", Device::ENGLISH},
        {"C.UTF-8", Device::ENGLISH},
        {"xx_YY", Device::ENGLISH},
        {"d", Device::ENGLISH},
        {"deutsch", Device::ENGLISH},
        {"_DE", Device::ENGLISH},
        {"d3_DE", Device::ENGLISH},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Device::languageCodeFromLocale(c.locale), c.code) << "'" << c.locale << "'";
    // Unlike the calls above, this one reports an unknown code as nothing, so a caller can tell it
    // from real English.
    EXPECT_EQ(Device::findLanguageCode("xx"), std::nullopt);
    EXPECT_EQ(Device::findLanguageCode("C"), std::nullopt);
}

TEST_F(DeviceTest, the_first_known_preference_wins)
{
    // An unknown locale is skipped and not taken as English, so Spanish wins here. English results
    // only when the list runs out.
    EXPECT_EQ(Device::languageCodeFromLocales({"xx_YY", "es_ES", "de_DE"}), Device::SPANISH);
    EXPECT_EQ(Device::languageCodeFromLocales({"C", "xx"}), Device::ENGLISH);
    EXPECT_EQ(Device::languageCodeFromLocales({}), Device::ENGLISH);
}

TEST_F(DeviceTest, the_locale_variables_count_in_posix_order)
{
    struct Case {
        std::map<std::string, std::string> environment;
        int code;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE comes before them all and is a list
    // split at colons: xx:es skips the unknown xx and gives Spanish.
    const std::vector<Case> cases = {
        {{{"LANG", "de_DE.UTF-8"}}, Device::GERMAN},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "es_MX.UTF-8"}}, Device::SPANISH},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_CH.UTF-8"}}, Device::GERMAN},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANGUAGE", "es:de"}}, Device::SPANISH},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "xx:es"}}, Device::SPANISH},
    };
    for (const auto& c : cases) {
        // Destroyed at the end of each round, so one case's variables do not leak into the next.
        ScopedLocaleEnvironment env(c.environment);
        EXPECT_EQ(Device::getLanguageCode(), c.code) << c.environment.begin()->second;
    }
    // "C" means untranslated: the LANGUAGE list does not count then.
    ScopedLocaleEnvironment env(ScopedLocaleEnvironment::Values{{"LC_ALL", "C"}, {"LANGUAGE", "de"}});
    // Other sources may still supply locales, so the check rules out only the entry that LANGUAGE
    // would have added.
    for (const auto& locale : Device::preferredLocales())
        EXPECT_NE(locale, "de");
}

TEST_F(DeviceTest, language_override_wins)
{
    ScopedLocaleEnvironment env(ScopedLocaleEnvironment::Values{{"LANG", "de_DE.UTF-8"}});
    Device::setLanguageOverride(Device::SPANISH);
    EXPECT_EQ(Device::getLanguageCode(), Device::SPANISH);
    // Clearing the override brings back the environment's German, so the override did not
    // overwrite it.
    Device::setLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::getLanguageCode(), Device::GERMAN);
}

TEST_F(DeviceTest, desktop_density_picks_the_asset_folder_nearer_the_window)
{
    // 240 or less is "hdpi" (half a pixel per design unit), more is "xxhdpi".
    EXPECT_EQ(Device::dpiForFrameHeight(640), 339);
    EXPECT_GT(Device::dpiForFrameHeight(1080), 240);
    // The switch lies between heights 453 and 454, on either side of the 240 limit.
    EXPECT_GT(Device::dpiForFrameHeight(454), 240);
    EXPECT_LE(Device::dpiForFrameHeight(453), 240);
    EXPECT_LE(Device::dpiForFrameHeight(320), 240);
    EXPECT_EQ(Device::dpiForFrameHeight(0), 0);

    // getDPI follows the director's current frame height: 320 falls in the lower group and 640 in
    // the upper.
    engine::Director::getInstance()->setFrameSize({480, 320});
    EXPECT_LE(Device::getDPI(), 240);
    engine::Director::getInstance()->setFrameSize({1136, 640});
    EXPECT_GT(Device::getDPI(), 240);
    // The frame is still 640 high, which alone would give 339, so 240 can only come from the
    // override.
    Device::setDPIOverride(240);
    EXPECT_EQ(Device::getDPI(), 240);
}

TEST_F(DeviceTest, only_https_and_mailto_links_are_opened)
{
    std::vector<std::string> opened;
    // Records the link instead of starting a browser, and reports success so that openURL returns
    // true.
    Device::setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::vector<std::string> accepted = {
        "https://example.org/privacy",
        "HTTPS://example.org",
        "mailto:someone@example.org?subject=Wexmoor",
        "MailTo:a@b",
    };
    // Besides other schemes, these lack a host or an address, or contain blanks or control
    // characters, even one in front of the scheme. The last is 8 characters over the length limit,
    // as the scheme is added to MAX_URL_LENGTH letters.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://example.org",
        "market://details?id=x",
        "ftp://example.org",
        "https:",
        "https://",
        "https:///etc/passwd",
        "https:example.org",
        "mailto:",
        "https://example.org/a b",
        "https://example.org/\n--help",
        "https://example.org/\t",
        " https://example.org",
        "-https://example.org",
        "",
        "https://" + std::string(Device::MAX_URL_LENGTH, 'a'),
    };
    for (const auto& url : accepted) {
        EXPECT_TRUE(Device::isOpenableURL(url)) << url;
        EXPECT_TRUE(Device::openURL(url)) << url;
    }
    for (const auto& url : refused) {
        EXPECT_FALSE(Device::isOpenableURL(url)) << url;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Device::openURL(url)) << url;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("only https: and mailto: links are opened"), std::string::npos) << url;
        // Holds for the link with a line break inside as well, so a refused link cannot spread its
        // message over several lines.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line for " << url;
    }
    // Compares the order and the exact text: accepted links arrive unchanged, and no refused one
    // reached the opener.
    EXPECT_EQ(opened, accepted);
}

TEST_F(DeviceTest, a_failing_opener_is_reported_as_not_opened)
{
    // The link passes the filter, so the false result has to come from the opener and be handed
    // back to the caller.
    Device::setURLOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device::openURL("https://example.org"));
}
