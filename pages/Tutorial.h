#pragma once

#include "app/AppLayer.h"
#include "data/NumberRange.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Layer;
class Node;
class PageView;
class Scene;
} // namespace engine

// The tutorial: illustrated pages the player swipes through or steps with "prev" and "next",
// read from "tutorial.xml", opened from the settings page and returning there. Each page is a
// background texture (optionally with the two light beams at its sides), a picture from the
// tutorial sheet, a body text, an optional title, the page-of line in the top-right corner and
// the two buttons at the bottom corners: "back" on the left of the first page and on the right
// of the last page, "prev" and "next" elsewhere.
//
// "tutorial.xml" is an array of dictionaries, one per page in display order:
//     "copy"        text key (section "tutorial-page") of the body; required
//     "title"       text key of the title; no title when absent
//     "img"         "format,LEFT|CENTER,-,dx,dy": the frame name format that receives the page
//                   number (from 1), the picture pinned to the left edge or centred, and its
//                   offset; required
//     "textOffset"  the body's height; default 50 (the title sits 70 above it)
//     "bg"          "texture,yes|no": "textures/<texture>.png", and whether to add the light
//                   beams; required
// A required key that is missing, a malformed "img", or a height or offset that is not a
// number within PLACE_RANGE is a fatal data error naming the page and the key.
//
// Every page shown is reported once to analytics ("TUTORIAL", "PAGE", "visited", page number),
// the first one when the tutorial opens, as the page view settles on it.
//
// Units: design units, y up; each page fills the visible area from (0, 0). Keys: back and
// menu return to the settings page. Ownership: the scene holds the page, the page its page
// view, the view the pages. Sheets: holds "interface/tutorial/tutorial.plist" while it lives;
// loads "appMessage.plist".
class Tutorial final : public AppLayer {
public:
    static constexpr const char* FILE = "tutorial.xml";
    static constexpr const char* TUTORIAL_SHEET = "interface/tutorial/tutorial.plist";
    static constexpr const char* LEFT_EFFECT_FRAME = "tutorial-tutorial-bg-left-effect";
    static constexpr const char* RIGHT_EFFECT_FRAME = "tutorial-tutorial-bg-right-effect";
    static constexpr int FONT_SIZE = 24;
    static constexpr float DEFAULT_TEXT_OFFSET = 50;
    static constexpr float TITLE_ABOVE_TEXT = 70;
    // The text box is the visible width less this, 250 high.
    static constexpr float TEXT_SIDE_MARGIN = 200;
    static constexpr float TEXT_BOX_HEIGHT = 250;
    static constexpr engine::Color4B TITLE_COLOR{235, 231, 152, 255};
    // The counter's top-right corner and the buttons' bottom corners sit this far in.
    static constexpr float CORNER_INSET = 20;
    static constexpr float BUTTONS_Y = 5;
    // The body's height and the picture's offset, design units: within two screens either way.
    static constexpr NumberRange PLACE_RANGE{-2000, 2000};

    static engine::RefPtr<engine::Scene> createTutorialScene();
    // Constructed and started; null when the layer cannot be set up.
    static engine::RefPtr<Tutorial> createTutorial();

    void start();
    // The layout of page i (0-based), with its buttons and counter.
    engine::RefPtr<engine::Layer> buildPage(int i);
    void addInterface(engine::Node* layout, int i);

    // Each plays "btn-press": on the last (first) page back to the settings, otherwise a turn
    // to the next (previous) page.
    void nextBtnPress();
    void prevBtnPress();
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::PageView* getPageView() const { return pageView; }
    int getPageCount() const { return pageCount; }
    int getLastReportedPage() const { return lastReportedPage; }

    // Public for the create helpers; use createTutorial().
    Tutorial();
    ~Tutorial() override;

private:
    const engine::PropertyMap& page(int i) const;
    std::string required(int i, const char* key) const;
    // A height or offset of page i read from its key, refused outside PLACE_RANGE.
    float place(int i, const char* key, double value) const;

    engine::PropertyList items;
    int pageCount = 0;
    int lastReportedPage = -1;
    engine::PageView* pageView = nullptr;
};
