#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ColorLayer;
class EventListenerTouchAllAtOnce;
class Node;
} // namespace engine

// The overlay that shows a new player the basic gesture before the very first game: the
// playfield dimmed, a heading, two cards side by side (a finger drawing a path to a runway
// of the aircraft's colour; planes landing from the approach-lights end and helicopters on
// their pad), each with its caption, and a line that says how to start. The first finger that lifts anywhere
// starts the game underneath (the game's setupGame()) and sends the overlay away: the dimmer fades and the
// panel slides off to the right, and only when the slide is over is the stored flag SHOW_FIRST_TIME_TUTORIAL
// cleared — a player who closes the app during the slide sees the tutorial again.
//
// The playing scene adds it, as its own child, in place of starting the game at once when
// the flag is still set (isDue()).
//
// Units: design units, y up, in the playing scene's coordinates (the overlay sits at the
// origin and the dimmer covers the visible area); the exit takes EXIT_SECONDS. Its
// dimmer and panel are its children; it holds its touch listener until the exit.
class FirstTimeTutorial : public engine::Sprite {
public:
    static constexpr engine::Color4B DIMMER_COLOR{0, 0, 0, 125};
    static constexpr const char* PICTURE_FILE = "game-interface/first-time-tutorial.png";
    static constexpr const char* LANDING_PICTURE_FILE = "game-interface/first-time-tutorial-landing.png";
    static constexpr float CARD_SCALE = 0.85f; // two 520-wide cards side by side on 960
    static constexpr float CARD_OFFSET = 236;  // of each card's centre from the middle
    static constexpr float EXIT_SECONDS = 1.0f;

    // Whether the overlay is still to be shown before the game (the stored flag).
    static bool isDue();

    // Null when the node's set-up fails.
    static engine::RefPtr<FirstTimeTutorial> createFirstTimeTutorial();

    // Builds the overlay and registers its touch listener.
    void setup();
    // The first lifted finger: the game starts, later touches no longer reach the overlay,
    // and the overlay leaves.
    void exitTutorial();
    // The end of the exit: the flag is cleared and the overlay removed.
    void removeTutorial();

    // --- state ------------------------------------------------------------------------------
    engine::ColorLayer* dimmer = nullptr; // child
    engine::Node* panel = nullptr;        // child: the picture and the two texts
    // Registered by setup(), gone after the exit.
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;

    // Public only for the create helper: use createFirstTimeTutorial().
    FirstTimeTutorial() = default;
};
