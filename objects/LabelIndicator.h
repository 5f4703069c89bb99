#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Label.h"
#include "objects/GameIndicator.h"

#include <string>

// A short text that pops up on the playfield, grows and fades out over its duration and
// then removes itself: the fuel countdown of a low-fuel aircraft. Time is real time (the
// director's steps), so the game speed control does not hurry it.
//
// Over the duration the node's scale goes linearly from the start scale to the end scale
// and the text's opacity from 255 to 0; the first frame past the duration removes it.
class LabelIndicator : public GameIndicator {
public:
    static constexpr const char* FONT = "fonts/KomikaWexmoor.ttf";
    static constexpr float FONT_SIZE = 20;
    static constexpr float OUTLINE_WIDTH = 3;

    struct LabelIndicatorData {
        std::string text;
        engine::Color3B colour = engine::Color3B::WHITE;
        float duration = 1.0f; // seconds
        float startScale = 1.0f;
        float endScale = 2.0f;
    };

    // Null when the node or its label cannot be made (the font does not load).
    static engine::RefPtr<LabelIndicator> createLabelIndicator(const LabelIndicatorData& data);

    // Copies the data, makes the label and starts playing; false without a font.
    bool setUp(const LabelIndicatorData& data);
    void update(float dt) override;

    std::string text;
    engine::Color3B colour = engine::Color3B::WHITE;
    float duration = 1.0f;
    float startScale = 1.0f;
    float endScale = 2.0f;
    float elapsed = 0;              // seconds of real time since set-up
    engine::Label* label = nullptr; // child

    // Public only for the create helper: use createLabelIndicator().
    LabelIndicator() = default;
};
