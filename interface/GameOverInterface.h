#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
class MenuItem;
} // namespace engine

// The game-over overlay: the panel in the middle of the screen with the "game over"
// heading, the result of the game — a "new record" line when the game beat the level's
// record, the aircraft landed, and the mode's extra counters where the mode has them — and
// the two choices, back to the menu and retry. Between them, when the game can show it, the
// instant replay button: the overlay goes away while the game shows its last seconds again
// and comes back as it was (built once, so the game is recorded once).
//
// Building it is what records the game: the game's displayNewRecordMessage() stores the
// level's record as it decides whether to announce one, and the achievements count the
// finished game. A game left through the pause overlay therefore records neither.
//
// Units: design units, y up; the overlay node sits at the centre of the visible area (beside
// the collision, smaller, when the game ended in one), a child of the in-game interface. The lines are
// stacked around the centre by which of them the game has (RECORD_Y and the others). Everything it shows is
// its own child.
class GameOverInterface : public engine::Sprite {
public:
    static constexpr float TITLE_FONT_SIZE = 70;
    static constexpr float CHOICE_FONT_SIZE = 50;
    static constexpr float RESULT_FONT_SIZE = 35;
    static constexpr float REPLAY_FONT_SIZE = 20;
    static constexpr const char* REPLAY_FRAME = "button-replay";
    // The replay button sits in the row of the two choices, between them, this far right of
    // the centre; its word sits REPLAY_TEXT_OFFSET right of the button's centre, clear of the
    // rewind mark.
    static constexpr float REPLAY_X = -22;
    static constexpr float REPLAY_TEXT_OFFSET = 12;
    static constexpr engine::Color3B RECORD_COLOR{233, 178, 60};
    // The marks either side of the record line.
    static constexpr const char* RECORD_MARKS = "\xe2\x88\x9a\xe2\x88\x9a\xe2\x88\x9a"; // √√√

    // Heights of the result lines above the centre, by whether there is a record line and
    // an extra line. A line that is not shown has no height.
    struct Layout {
        float recordY;
        float landedY;
        float extraY;
    };
    static Layout layoutFor(bool newRecord, bool hasExtra);

    // After a collision the panel is drawn at CRASH_SCALE and stands beside the crash, so the
    // collision stays in view: the centre of a panel of `panel` size (already scaled) at the
    // side of the visible area farther from `crash`, MARGIN from its edge, at mid-height.
    static constexpr float CRASH_SCALE = 0.72f;
    static constexpr float MARGIN = 12;
    static engine::Vec2 centreBeside(engine::Vec2 crash, engine::Size visible, engine::Size panel);

    // Null when the node's set-up fails.
    static engine::RefPtr<GameOverInterface> createGameOverInterface();

    // Builds the overlay from the running game (AppData's currentGame) and records the game.
    void start();
    // The choices; each plays "btn-press" first. Retry takes the overlay away and starts the
    // next game; menu leaves the game.
    void retryPress();
    void menuPress();
    // Shows the game again (Game::showInstantReplay); the overlay leaves meanwhile.
    void instantReplayPress();

    // --- the result lines: children, null when not shown ------------------------------------
    engine::Label* recordMarksLabel = nullptr; // the record text between the marks, gold
    engine::Label* recordLabel = nullptr;      // the record text alone, white, over it
    engine::Label* landedLabel = nullptr;
    engine::Label* extraLabel = nullptr;
    engine::MenuItem* replayItem = nullptr; // null when the game has nothing to show

    // Public only for the create helper: use createGameOverInterface().
    GameOverInterface() = default;
};
