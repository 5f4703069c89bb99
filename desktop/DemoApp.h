#pragma once

#include "engine/platform/Application.h"

namespace desktop {

// What the launcher shows until the game's own application takes its place: a page
// made of the engine parts that exist — the water texture tiled over the visible
// area, colour layers, aircraft from the sprite sheet flying loops, and labels in the
// game's font. A finger (or the mouse) drags the aircraft nearest to it; the back key
// (Escape) ends the app, the menu key (F1) pauses and resumes the motion.
//
// It starts the way the game does: 960 × 640 design resolution with a fixed height,
// content scale = frame height ÷ 640, the asset folder by the device's density, and
// sprites scaled by (frame height ÷ 640) ÷ the folder's density divisor. Pieces whose
// content is missing are left out, so it runs (plainer) on any asset root.
class DemoApp final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace desktop
