#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

// Moves the node by an offset (parent's coordinates, design units) over the duration.
// Moves add up: the action adds its own increments to wherever the node is, so two
// moves at once (or a move while the game shifts the node) combine. Left alone, the
// node ends exactly at start + offset.
class MoveBy final : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 offset);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), offset_(offset) {}

private:
    Vec2 offset_;
    Vec2 start_;
    Vec2 previous_; // where this action last put the node
};

// Moves the node in a straight line from where it is when the action runs to a
// position, reached exactly at the end.
class MoveTo final : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

private:
    Vec2 end_;
    Vec2 start_;
};

} // namespace engine
