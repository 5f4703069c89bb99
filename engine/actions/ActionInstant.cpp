/*
 * Runs one-shot changes to a node: a start arms the action, the first step fires update(1), and
 * later steps do nothing until it is started again. The subclasses put their change in update and
 * act on the target set at the start.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    if (done_) return;
    // Set before the call, because update may lead to this action being started again, and a later
    // assignment would overwrite the reset done_.
    done_ = true;
    update(1);
}

RefPtr<Show> Show::create()
{
    return makeRef<Show>();
}
void Show::update(float)
{
    target_->setVisible(true);
}
RefPtr<Action> Show::clone() const
{
    return create();
}

RefPtr<Hide> Hide::create()
{
    return makeRef<Hide>();
}
void Hide::update(float)
{
    target_->setVisible(false);
}
RefPtr<Action> Hide::clone() const
{
    return create();
}

RefPtr<ToggleVisibility> ToggleVisibility::create()
{
    return makeRef<ToggleVisibility>();
}
void ToggleVisibility::update(float)
{
    target_->setVisible(!target_->isVisible());
}
RefPtr<Action> ToggleVisibility::clone() const
{
    return create();
}

RefPtr<Place> Place::create(Vec2 position)
{
    return makeRef<Place>(position);
}
void Place::update(float)
{
    target_->setPosition(position_);
}
RefPtr<Action> Place::clone() const
{
    return create(position_);
}

RefPtr<RemoveSelf> RemoveSelf::create()
{
    return makeRef<RemoveSelf>();
}

void RemoveSelf::update(float)
{
    // After this call the action may already be stopped: touch nothing of it.
    target_->removeFromParent(true);
}

RefPtr<Action> RemoveSelf::clone() const
{
    return create();
}

} // namespace engine
