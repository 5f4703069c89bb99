#pragma once

#include "app/AppLayer.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Scene;
class ScrollView;
class Touch;
} // namespace engine

// The credits: blocks of a heading over names (each with its icon) from "credits.xml", the
// file's first block at the top and the version line at the bottom, scrolling upwards by
// themselves in an endless loop under the water masks at the top and bottom of the screen.
// A finger stops the loop for good (for as long as the page is shown): the list settles back
// within its ends over SETTLE_DURATION and from then on moves only by hand.
//
// "credits.xml" is an array of dictionaries: "icon" (a frame of the credits-icons sheet, or
// empty for none), "title" and "names" (text keys of section "credits-page"; the names text
// holds one name a line).
//
// The loop, in terms of the scroll view's content offset y (the content's bottom edge relative
// to the view's): it starts at restartOffset + START_EXTRA, so the top of the content is
// START_EXTRA above the bottom of the screen, rises at SCROLL_SPEED, and once it passes
// wrapLimit (the visible height: all content above the view) it starts again at
// restartOffset, the top of the content at the bottom edge.
//
// Units: design units, y up; seconds of game time. Keys: back and menu return to the settings
// page. Ownership: the scene holds the page, the page its scroll view (and is the only one to
// move it by itself). Sheets: holds "sprites.plist", "interface/credits/credits-icons.plist" and
// "interface/water-texture-masks.plist" while it lives; loads "appMessage.plist".
class CreditsPage final : public AppLayer {
public:
    static constexpr const char* FILE = "credits.xml";
    static constexpr const char* ICONS_SHEET = "interface/credits/credits-icons.plist";
    static constexpr const char* MASKS_SHEET = "interface/water-texture-masks.plist";
    static constexpr const char* VERSION = "1.0";
    static constexpr int BLOCK_FONT_SIZE = 30;
    static constexpr int VERSION_FONT_SIZE = 20;
    static constexpr float VERSION_Y = 70;
    static constexpr float BLOCK_GAP = 60;
    // Space kept free above the top block.
    static constexpr float TOP_SPACE = 150;
    static constexpr float START_EXTRA = 100;
    static constexpr float SETTLE_DURATION = 0.5f;
    static constexpr float SCROLL_SPEED = 100;

    static engine::RefPtr<engine::Scene> createCreditsScene();
    // Constructed and started; null when the layer cannot be set up.
    static engine::RefPtr<CreditsPage> createCreditsPage();

    void start();
    // Builds the content and the scroll view around it.
    void addContent();
    void autoScroll();
    // Moves the list by itself while autoScrolling.
    void update(float dt) override;
    // Stops the loop for good, settling the list within its ends.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void backBtnPress();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getContent() const { return content; }
    engine::Vec2 getOffset() const { return offset; }
    bool isAutoScrolling() const { return autoScrolling; }
    float getContentHeight() const { return contentHeight; }
    float getRestartOffset() const { return restartOffset; }
    float getMinOffset() const { return minOffset; }
    float getWrapLimit() const { return wrapLimit; }

    // Public for the create helpers; use createCreditsPage().
    CreditsPage();
    ~CreditsPage() override;

private:
    engine::Vec2 offset;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* content = nullptr;
    float contentHeight = 0;
    float restartOffset = 0;
    float minOffset = 0;
    float wrapLimit = 0;
    bool autoScrolling = false;
    // The wrap takes effect on the frame after the offset passed the limit.
    bool wrapPending = false;
};
