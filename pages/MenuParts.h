#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {
class DrawNode;
class Label;
class MenuItemSprite;
} // namespace engine

// The pieces the menu pages (settings, language, tutorial, about, credits, exit) share, so that
// they read and look alike: their texts, the button click, the page title, the on/off switch
// and the scene a page is shown in. All free functions; each returns a new node the caller adds
// (the page then owns it). Units: design units, y up, the visible area from (0, 0).
namespace menu_parts {

constexpr const char* SPRITES_SHEET = "sprites.plist";
constexpr const char* MESSAGE_SHEET = "appMessage.plist";
constexpr const char* WATER_TEXTURE = "textures/water.png";
constexpr int TITLE_FONT_SIZE = 50;
// The title's centre below the top of the visible area.
constexpr float TITLE_DROP = 80;

// Plays "btn-press", as every button of the menus does first.
void pressSound();

// The page title: the text at size 50 in the standard style, centred at (W ÷ 2, H − 80).
engine::RefPtr<engine::Label> title(const std::string& text);

// An on/off switch button as the pause overlay draws it: the frame ("button-on" or
// "button-off", scaled by the asset scale) with the word on it, and while pressed the same with
// the selection halo over it. The frames come from "game-interface/game-interface.plist" and
// the halo from "sprites.plist", which the page loads; a missing frame is a fatal data error.
engine::RefPtr<engine::MenuItemSprite> onOffButton(const std::string& word, const std::string& frameName,
                                                   engine::MenuItem::Callback handler);

// Thin lines between `rows` rows of a panel, the first row `firstY` and each next one `spacing`
// lower, `inset` in from the panel's sides; `centre` and `size` are the panel's.
constexpr engine::Color4F ROW_LINE_COLOR{1, 1, 1, 0.16f};
engine::RefPtr<engine::DrawNode> rowLines(engine::Vec2 centre, engine::Size size, float firstY, float spacing,
                                          int rows, float inset);

// The text an item of InterfaceUtils' buttons shows (its first label); empty for any other item.
std::string itemText(const engine::MenuItem* item);

// A new scene holding the page `create()` returns, or null when the page cannot be made.
template <class Create> engine::RefPtr<engine::Scene> sceneWith(Create create)
{
    auto page = create();
    if (!page) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(page.get());
    return scene;
}

} // namespace menu_parts
