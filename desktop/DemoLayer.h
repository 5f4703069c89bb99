#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace desktop {

// The demo page (see DemoApp): builds itself from what content it finds. `spriteScale`
// is the factor every playfield sprite gets, as the game computes it.
class DemoLayer final : public engine::Layer {
public:
    static engine::RefPtr<DemoLayer> create(float spriteScale);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Public for the create helper; use create().
    explicit DemoLayer(float spriteScale) : spriteScale_(spriteScale) {}
    bool init() override;

private:
    void addBackground();
    void addAircraft();
    void addTitle();

    float spriteScale_;
    // Each aircraft circles its pivot, which a finger drags.
    std::vector<engine::RefPtr<engine::Node>> pivots_;
    engine::RefPtr<engine::Node> dragged_;
    bool motionPaused_ = false;
};

} // namespace desktop
