#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {
class Label;
class MenuItemLabel;
class Node;
class Sprite;
} // namespace engine

// The pieces the in-game overlays (pause, rating request, game over) and the first-time
// tutorial share, so that they look alike: the panel behind them, the centre of the screen
// they hang from, and the text in the game's font with an opaque black outline (the
// overlays' own headings and choices; the standard style with its translucent outline and
// shadow is InterfaceUtils::getLabel). All static; each returns a new node the caller adds.
//
// Units: design units, y up. The font is the app's own content: a font that cannot be loaded
// is a fatal data error, as for every page. A missing panel frame only leaves the panel out.
class OverlayParts {
public:
    static constexpr const char* PANEL_FRAME = "game-interface-bg";

    // The overlays' panel, scaled by the asset scale and centred on (0, 0); null (and a line
    // on stderr) when its sheet is not loaded.
    static engine::RefPtr<engine::Sprite> panel();
    // The centre of the visible area, where the overlays sit.
    static engine::Vec2 screenCentre();

    // White text of that size with a black outline of that width, anchored at its centre and
    // centred line by line.
    static engine::RefPtr<engine::Label> outlinedLabel(const std::string& text, float fontSize,
                                                       float outlineWidth);
    // A text choice of an overlay's menu ("menu", "resume", "retry"): the label, left-aligned
    // and anchored at its centre, as a label item running the callback.
    static engine::RefPtr<engine::MenuItemLabel> choice(engine::Label* label,
                                                        engine::MenuItem::Callback callback);
};
