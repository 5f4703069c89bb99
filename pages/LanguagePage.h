#pragma once

#include "app/AppLayer.h"
#include "engine/base/Ref.h"

#include <array>

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The page that chooses the language of the game's texts among English, Spanish and German.
// The entry of the language in use reads "> name <" (whether the player chose it or the app
// follows the device); choosing one switches every text at once (AppLanguage reloads, and the
// settings page it returns to is built in the new language) and stores the choice, so it holds
// across launches and no longer follows the device.
//
// Units: design units, y up; the three entries are stacked around C = (W ÷ 2, H ÷ 2 − 20).
// Keys: back and menu return to the settings page. Ownership: the scene holds the page, the
// page its nodes. Sheets: holds "sprites.plist" while it lives; loads "appMessage.plist".
class LanguagePage final : public AppLayer {
public:
    static constexpr int ENTRY_FONT_SIZE = 30;
    static constexpr float ENTRY_SPACING = 90;
    static constexpr float CENTRE_DROP = 20;

    // One entry: its tag, its name's key in section "languages-page", the language code it
    // picks, and its height relative to C.
    struct Entry {
        int tag;
        const char* key;
        int code;
        float dy;
    };
    static const std::array<Entry, 3> ENTRIES;

    static engine::RefPtr<engine::Scene> createLanguageScene();
    // Constructed and set up; null when the layer cannot be set up.
    static engine::RefPtr<LanguagePage> createLanguagePage();

    void setup();
    // By the pressed item's tag: 2 Spanish, 3 German, anything else English; then the
    // settings page. No click: the new page is the answer.
    void changeLanguage(engine::MenuItem* item);
    void backBtnPress();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The entry items by tag order (English, Spanish, German) and the texts they show.
    engine::MenuItem* getEntryItem(size_t index) const { return entries[index]; }
    std::string getEntryText(size_t index) const;
    engine::MenuItem* getBackItem() const { return backItem; }

    // Public for the create helpers; use createLanguagePage().
    LanguagePage();
    ~LanguagePage() override;

private:
    std::array<engine::MenuItem*, 3> entries{};
    engine::MenuItem* backItem = nullptr;
};
