#pragma once

#include "data/GameObjType.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

// The sign that announces a hazard (a tornado) where it is about to appear: after an
// optional delay a red warning glyph swells twice from 1.0 to 1.2 over 3 s, fades out over
// 0.5 s, and then the running game adds the announced object and the sign takes itself
// off the playfield.
//
// Time: seconds of game time (dt × Playfield::GAME_SPEED_FAKTOR), so a doubled game speed halves
// the real time. Position: the playfield's coordinates, design units, y up.
//
// The scene adds the sign to its warning layer, which owns it; the glyph is its child.
class Warning : public engine::Sprite {
public:
    // The announced object.
    struct Data {
        GameObjType type = OBJ_TORNADO;
        engine::Vec2 position;
        float delay = 0; // seconds before the sign appears
    };

    // Phases.
    static constexpr int PHASE_WAITING = 0;
    static constexpr int PHASE_FADING = 1;
    static constexpr int PHASE_PULSING = 2;

    static constexpr const char* SIGN = "\xc6\x92"; // the warning sign of the game's font
    static constexpr float SIGN_FONT_SIZE = 42;
    static constexpr engine::Color3B SIGN_COLOR{200, 75, 75};
    static constexpr float SIGN_OUTLINE_WIDTH = 2;

    // A sign for the data, counting from now; null when the sprite set-up fails.
    static engine::RefPtr<Warning> createWarning(const Data& data);

    // Stores the data and starts: the delay first when there is one, else the pulse.
    void setData(const Data& data);
    // Shows the sign at the data's position and starts the pulse.
    void start();
    void startDelay();
    // Stops the per-frame update (the game ended).
    void stop();
    // stop(), then off the playfield.
    void remove();
    // The sign has gone: the running game adds the object, the sign goes.
    void didDisappear();

    void update(float dt) override;

    // --- state, in declaration order -----------------------------------------------
    float baseScale = 1.0f;
    float pulseAmplitude = 0.2f;
    int pulseCount = 2;
    float pulseDuration = 3.0f;     // s
    float fadeDuration = 0.5f;      // s
    float totalDuration = 3.5f;     // s
    engine::Label* label = nullptr; // the glyph, a child once started; not owned
    Data data;
    int phase = PHASE_WAITING;
    float time = 0;     // game seconds in the current phase group
    float fadeTime = 0; // game seconds spent fading

    // Public only for the create helper: use createWarning().
    Warning() = default;
};
