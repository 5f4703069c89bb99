#pragma once

#include "engine/scene/Layer.h"

// The base layer of every page and of the playing scene. Constructing one makes it
// AppData's currentLayer: a new page is built before the old one goes, so currentLayer
// names the page on stage, which is the one told how long the app was away when it comes
// back to the foreground.
//
// Owned like any node, by its scene through RefPtr; AppData only names it. A layer that is
// destroyed while it is still currentLayer (no page followed it) clears the name, so it
// never points at a dead page.
class AppLayer : public engine::Layer {
public:
    // The app came back from the background after `seconds` whole seconds away. Pages
    // ignore it; the playing scene may react.
    virtual void applicationWillEnterForeground(int seconds) {}
    // A live resize: a page is built again for the new width (SceneControl::rebuildPage);
    // the playing scene overrides this to keep its game and follow the view instead.
    void onViewResized() override;

    // Public for the create helpers of the pages; use their create functions.
    AppLayer();
    ~AppLayer() override;
};
