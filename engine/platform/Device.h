#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Facts about the device the game runs on, and the one thing it asks of the system:
// screen density, language, and opening a link in the user's browser or mail program.
// All static; main thread only.
//
// Density. A phone reports its screen's dots per inch, and the game picks its asset
// folder from it (240 or less: "hdpi", half a pixel per design unit; more: "xxhdpi",
// one pixel per design unit). A desktop window has no meaningful dpi, so the density
// reported is made up from the frame (the window's drawable) so that the game picks the
// folder nearer to the window's own pixels per design unit: the frame shows 640 design
// units over its height, and the game's threshold of 240 falls where that is the
// geometric mean of the two folders' 0.5 and 1 (√½ px per unit, a frame about 453 px
// high). So dpi = 240 × frame height ÷ (640 × √½), rounded: the default 640-px window
// reports 339 (xxhdpi, pixel for pixel), a 320-px one 170 (hdpi, pixel for pixel).
// `--dpi N` (setDPIOverride) replaces it.
//
// Language. The engine's language codes (LanguageCode below; the game uses 0, 4 and 5
// and treats any other as English). The device's language is the first of the user's
// preferred locales that names a language in the table. Where the POSIX variables set
// a locale they decide, as gettext reads them: LANGUAGE's list (unless the locale is
// "C", which means untranslated), then the first of LC_ALL, LC_MESSAGES, LANG. Where
// none is set, SDL_GetPreferredLocales reports the system's settings. Nothing known:
// English. `--language` (setLanguageOverride) replaces it.
//
// Links. openURL hands an address to SDL_OpenURL (which starts the desktop's opener
// directly, never through a shell), and only addresses that are "https:" or "mailto:"
// (any case), at most MAX_URL_LENGTH bytes, with no spaces or control characters;
// anything else is refused with one line on stderr. Tests and headless runs install
// an opener of their own (setURLOpener) that records instead of opening; the checks
// apply to it all the same.
class Device {
public:
    enum LanguageCode : int {
        ENGLISH = 0,
        CHINESE = 1,
        FRENCH = 2,
        ITALIAN = 3,
        GERMAN = 4,
        SPANISH = 5,
        DUTCH = 6,
        PORTUGUESE = 7,
        RUSSIAN = 8,
        POLISH = 9,
        TURKISH = 10,
        SWEDISH = 11,
        DANISH = 12,
        NORWEGIAN = 13,
        FINNISH = 14,
        CZECH = 15,
        HUNGARIAN = 16,
        GREEK = 17,
        JAPANESE = 18,
        KOREAN = 19,
        ARABIC = 20,
    };

    static constexpr size_t MAX_URL_LENGTH = 4096;

    // Opens an address that passed the checks; returns whether it was opened.
    using URLOpener = std::function<bool(const std::string& url)>;

    // --- density -------------------------------------------------------------
    static int getDPI();
    // The desktop density of a frame that many pixels high (see above).
    static int dpiForFrameHeight(float pixels);
    static void setDPIOverride(std::optional<int> dpi) { dpiOverride() = dpi; }

    // --- language ------------------------------------------------------------
    static int getLanguageCode();
    // The code of a locale name such as "de_DE.UTF-8", "es-MX", "fr", "zh_Hant_TW";
    // nothing for an empty name, "C", "POSIX" or a language not in the table.
    static std::optional<int> findLanguageCode(std::string_view locale);
    // The same with English for anything unknown.
    static int languageCodeFromLocale(std::string_view locale);
    // The first known language of a preference list; English when none is known.
    static int languageCodeFromLocales(const std::vector<std::string>& locales);
    // The user's preferred locales, most preferred first (see above).
    static std::vector<std::string> preferredLocales();
    static void setLanguageOverride(std::optional<int> code) { languageOverride() = code; }

    // --- links ---------------------------------------------------------------
    // Whether openURL would pass the address on.
    static bool isOpenableURL(std::string_view url);
    // False (with a line on stderr) when refused or when the opener fails.
    static bool openURL(const std::string& url);
    // An empty opener restores SDL_OpenURL.
    static void setURLOpener(URLOpener urlOpener) { opener() = std::move(urlOpener); }

private:
    static std::optional<int>& dpiOverride();
    static std::optional<int>& languageOverride();
    static URLOpener& opener();
};

} // namespace engine
