/*
 * Works out density and language afresh on each call unless an override is set, and screens links
 * before passing them on. Density comes from the director's current frame height. Language takes
 * two stages: the environment or SDL gives a list of locale names, and the first one whose
 * language part is in a fixed table decides. A link must pass a check of its bytes and scheme
 * before the installed opener or SDL gets it. The overrides and the opener are process-wide and
 * have no lock.
 */
#include "engine/platform/Device.h"

#include "engine/base/Diagnostics.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The frame height, in pixels, at which the desktop density is 240.
const double HDPI_LIMIT_HEIGHT = 640.0 * std::sqrt(0.5);

struct LanguageName {
    const char* iso639;
    int code;
};

// The names must be lower case, since findLanguageCode lowers its input and then compares exactly.
// Three Norwegian tags share one code.
constexpr LanguageName LANGUAGES[] = {
    {"en", Device::ENGLISH},   {"zh", Device::CHINESE},    {"fr", Device::FRENCH},
    {"it", Device::ITALIAN},   {"de", Device::GERMAN},     {"es", Device::SPANISH},
    {"nl", Device::DUTCH},     {"pt", Device::PORTUGUESE}, {"ru", Device::RUSSIAN},
    {"pl", Device::POLISH},    {"tr", Device::TURKISH},    {"sv", Device::SWEDISH},
    {"da", Device::DANISH},    {"nb", Device::NORWEGIAN},  {"nn", Device::NORWEGIAN},
    {"no", Device::NORWEGIAN}, {"fi", Device::FINNISH},    {"cs", Device::CZECH},
    {"hu", Device::HUNGARIAN}, {"el", Device::GREEK},      {"ja", Device::JAPANESE},
    {"ko", Device::KOREAN},    {"ar", Device::ARABIC},
};

// An unset variable and an empty one look the same to the caller, so an empty LC_ALL lets
// LC_MESSAGES decide.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isCLocale(const std::string& locale)
{
    return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

// For messages: one line, not too long.
std::string printable(std::string_view text)
{
    constexpr size_t LIMIT = 200;
    std::string out;
    for (char c : text.substr(0, LIMIT)) {
        // Unsigned, so that bytes of 0x80 and up, negative where char is signed, are not taken for
        // control characters.
        unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > LIMIT) out += "...";
    return out;
}

// The prefix must be lower case: only the text's letters are folded, and only ASCII ones, whatever
// the C locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool openWithSystem(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    diagnostic("cannot open '%s': %s", printable(url).c_str(), SDL_GetError());
    return false;
}

} // namespace

std::optional<int>& Device::dpiOverride()
{
    static std::optional<int> value;
    return value;
}

std::optional<int>& Device::languageOverride()
{
    static std::optional<int> value;
    return value;
}

Device::URLOpener& Device::opener()
{
    static URLOpener value;
    return value;
}

// --- density ---------------------------------------------------------------------------

int Device::dpiForFrameHeight(float pixels)
{
    // Written as a negation so that NaN gives 0 too, instead of reaching lround.
    if (!(pixels > 0)) return 0;
    // A height of 453 gives 240.24, so 240; 454 gives 240.77, so 241, the first whole height above
    // the game's threshold.
    return int(std::lround(240.0 * double(pixels) / HDPI_LIMIT_HEIGHT));
}

int Device::getDPI()
{
    if (dpiOverride()) return *dpiOverride();
    return dpiForFrameHeight(Director::getInstance()->getFrameSize().height);
}

// --- language --------------------------------------------------------------------------

std::optional<int> Device::findLanguageCode(std::string_view locale)
{
    // Without a separator end is npos, and substr takes the whole name. "C.UTF-8" is cut to "C",
    // which the length test below rejects, as it does "POSIX".
    size_t end = locale.find_first_of("_-.@");
    std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3) return std::nullopt;
    std::string lower;
    for (char c : language) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        lower += c;
    }
    for (const auto& entry : LANGUAGES)
        if (lower == entry.iso639) return entry.code;
    return std::nullopt;
}

int Device::languageCodeFromLocale(std::string_view locale)
{
    return findLanguageCode(locale).value_or(ENGLISH);
}

int Device::languageCodeFromLocales(const std::vector<std::string>& locales)
{
    for (const auto& locale : locales)
        if (auto code = findLanguageCode(locale)) return *code;
    return ENGLISH;
}

std::vector<std::string> Device::preferredLocales()
{
    std::vector<std::string> out;
    std::string lcAll = environment("LC_ALL");
    std::string lcMessages = environment("LC_MESSAGES");
    std::string effective = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : environment("LANG");
    // As gettext does: the LANGUAGE list wins, except over a "C" locale, which means
    // "untranslated".
    std::string list = environment("LANGUAGE");
    // With no locale variable set, LANGUAGE is ignored as well and SDL is asked further down.
    if (!list.empty() && !effective.empty() && !isCLocale(effective)) {
        size_t start = 0;
        // Empty entries are skipped: "de::fr" yields "de" from 0, nothing at 3 and "fr" from 4;
        // start is then 7, past the size of 6, which ends the loop.
        while (start <= list.size()) {
            size_t colon = list.find(':', start);
            if (colon == std::string::npos) colon = list.size();
            if (colon > start) out.push_back(list.substr(start, colon - start));
            start = colon + 1;
        }
    }
    if (!effective.empty()) {
        // Set by the user or the session: the answer, even when it is "C" (untranslated).
        if (!isCLocale(effective)) out.push_back(effective);
        return out;
    }

#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The array ends at an entry with a null language. The country may be null: "pt" with "BR"
        // becomes "pt_BR", "pt" alone stays as it is.
        for (SDL_Locale* l = locales; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(locales);
    }
#endif
    return out;
}

int Device::getLanguageCode()
{
    if (languageOverride()) return *languageOverride();
    return languageCodeFromLocales(preferredLocales());
}

// --- links -----------------------------------------------------------------------------

bool Device::isOpenableURL(std::string_view url)
{
    if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    if (startsWithNoCase(url, "https://")) {
        std::string_view rest = url.substr(8);
        return !rest.empty() && rest[0] != '/';
    }
    if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
    return false;
}

bool Device::openURL(const std::string& url)
{
    if (!isOpenableURL(url)) {
        diagnostic("not opening '%s': only https: and mailto: links are opened", printable(url).c_str());
        return false;
    }
    if (opener()) return opener()(url);
    return openWithSystem(url);
}

} // namespace engine
