#pragma once

#include "app/TextKeys.h"
#include "engine/base/PropertyValue.h"

#include <string>

namespace engine {
class Files;
class Store;
} // namespace engine

// The language the game's texts are shown in, and the texts themselves. The language is the
// player's stored choice ("appLanguage": "english", "german", "spanish"), or the device's
// when the choice is "deviceLanguage" (the default). Codes are the engine's language
// numbers, of which the game uses 0 English, 4 German and 5 Spanish; anything else is shown
// in English.
//
// Texts come from "languages/<name>.xml": a dictionary of sections, each a dictionary from
// key to text. A missing file leaves no texts, and every text then shows its key, so a page
// never shows an empty label. A file that is there but broken, or that lacks a text a page
// asks for, is a fatal data error naming the file and "section.key", as for every data file
// of the app: the player would otherwise read a key name on screen.
//
// One instance for the life of the process, made and loaded on first use. Pages built after
// setLanguage show the new language; those already built keep theirs.
class AppLanguage {
public:
    static constexpr int ENGLISH = 0;
    static constexpr int GERMAN = 4;
    static constexpr int SPANISH = 5;
    // The stored choice that follows the device.
    static constexpr const char* DEVICE_LANGUAGE = "deviceLanguage";

    static AppLanguage* getInstance();

    // An instance of its own on the given store and files, loaded at once (for tests and
    // tools; the game uses getInstance()).
    AppLanguage(engine::Store& store, const engine::Files& files);
    AppLanguage(const AppLanguage&) = delete;
    AppLanguage& operator=(const AppLanguage&) = delete;

    int getLanguage() const { return language; }
    // The device's language reduced to the three codes: 0, 4 and 5 as they are, others 0.
    int getDeviceLanguage() const;
    // Sets the current code from the stored choice.
    void detectCurrentLanguage();
    // "german" for 4, "spanish" for 5, "english" for every other code.
    static std::string getLanguageString(int code);
    std::string getLanguageString() const { return getLanguageString(language); }
    // Detects the language and reads its file afresh.
    void loadLanguage();
    // Makes the code current, stores its name as the choice and reloads; the stored name
    // decides, so an unknown code stores and shows English.
    void setLanguage(int code);
    // The text of the key in the section; the key itself when no language file was found.
    std::string getString(const std::string& section, const std::string& key) const;
    // The same for a text the code names, and for one whose key is made from an id.
    std::string getString(const Text::Key& text) const { return getString(text.section, text.key); }
    std::string getString(const Text::KeyPattern& text, const std::string& id) const
    {
        return getString(text.section, text.key(id));
    }

private:
    engine::Store& store_;
    const engine::Files& files_;
    int language = ENGLISH;
    engine::PropertyMap texts;
    std::string file_; // the language file the texts came from, empty when there is none
};
