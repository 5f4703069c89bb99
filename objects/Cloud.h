#pragma once

#include "engine/base/Ref.h"
#include "objects/GameObject.h"

#include <string>

// A cloud that drifts across the playfield with the wind, drawn above the aircraft. An
// aircraft whose circles overlap the cloud's flies at the cloud's `deceleration` times its
// speed for that frame (Airplane::planeCrashed sets the factor, the scene resets it after
// the frame). A cloud that drifts off an edge asks the running game for a replacement that
// enters from the opposite edge and takes itself off the playfield, so a level keeps the
// number of clouds it started with.
//
// Built from one cloud kind of the object definitions (its id is the sprite frame and the
// definitionId, by which aircraft find the deceleration). Units: design units, y up;
// `speed` in design units per second, moved like every game object by
// dt × speed × speedFactor × Playfield::PLANES_SPEED_FAKTOR along `direction` (the clockwise
// heading the scene gives it from the level's wind). The node is scaled by the asset scale;
// `cloudSize` is the picture's bounding box in the cloud's own units (before that scale).
//
// The scene's cloud layer holds the node and its list `objects` retains it; the picture and
// its faint shadow are children of the node.
class Cloud : public GameObject {
public:
    // Placement codes of setInitialPosition (any other value is a coordinate).
    static constexpr float RANDOM_POSITION = 500000; // x anywhere across, y anywhere up the screen
    static constexpr float BEYOND_LEFT = 499996;     // x: just beyond the left edge
    static constexpr float BEYOND_RIGHT = 499998;    // x: just beyond the right edge
    static constexpr float BEYOND_TOP = 499999;      // y: just beyond the top
    static constexpr float BEYOND_BOTTOM = 499997;   // y: just beyond the bottom

    // The tint of the picture on night levels.
    static constexpr engine::Color3B NIGHT_COLOR{80, 80, 80};
    static constexpr uint8_t SHADOW_OPACITY = 12;
    // The shadow hangs this far below the cloud and is this much taller than the picture.
    static constexpr float SHADOW_DROP = 20;
    static constexpr float SHADOW_STRETCH = 40;

    // A cloud of the kind `name` (AppData::RANDOM_CLOUD picks one); null when its picture
    // cannot be made. A name the definitions do not hold is a fatal data error.
    static engine::RefPtr<Cloud> createCloud(const std::string& name);

    // Reads the kind and builds the picture and shadow; false when the frame is missing.
    bool start(const std::string& name);

    void setNightMode();
    // Each coordinate is a value or one of the placement codes above, decoded with the
    // visible size and cloudSize.
    void setInitialPosition(float x, float y);
    // Asks the running game for a cloud placed by the two codes, then takes this one off.
    void leaveVisibleArea(float x, float y);

    // Drifts, then replaces itself once past an edge. A cloud of speed 0 stays where it is.
    void update(float dt) override;
    void willBeDeleted() override;

    // --- state ------------------------------------------------------------------------
    float deceleration = 1.0f;
    engine::Sprite* cloudSprite = nullptr; // child
    engine::Sprite* cloudShadow = nullptr; // child
    engine::Size cloudSize;

    // Public only so the create helper can reach it: use createCloud().
    Cloud() = default;

private:
    void checkBoundaries();
};
