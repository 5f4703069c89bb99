#include "engine/actions/Animate.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// Progress is a float fraction of the whole run: a frame boundary that falls exactly
// on a step may come out a hair short of it, and must still switch in that step.
constexpr float FRAME_EPSILON = 1e-4f;

} // namespace

RefPtr<Animate> Animate::create(Animation* animation)
{
    return animation ? makeRef<Animate>(animation) : nullptr;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    if (!animation_->getFrames().empty()) show(0);
}

void Animate::show(size_t index)
{
    if (long(index) == shown_) return;
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    sprite->setSpriteFrame(animation_->getFrames()[index]);
    shown_ = long(index);
}

void Animate::update(float t)
{
    const auto& frames = animation_->getFrames();
    if (frames.empty() || !target_) return;
    size_t total = frames.size() * std::max(animation_->getLoops(), 1u);
    auto position = size_t(std::max(t, 0.f) * float(total) + FRAME_EPSILON);
    show(std::min(position, total - 1) % frames.size());
}

void Animate::stop()
{
    if (animation_->getRestoreOriginalFrame() && originalFrame_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_);
    originalFrame_.reset();
    ActionInterval::stop();
}

RefPtr<Action> Animate::clone() const
{
    return create(animation_);
}

} // namespace engine
