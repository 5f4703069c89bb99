#include "engine/scene/TransitionScene.h"

#include <algorithm>

namespace engine {

TransitionScene::TransitionScene(float duration, Scene* incoming) : duration_(duration), in_(incoming) {}

bool TransitionScene::init()
{
    // A transition into nothing, or into another transition, has nothing to show.
    if (!in_ || dynamic_cast<TransitionScene*>(in_.get()) || !(duration_ >= 0)) return false;
    return Scene::init();
}

float TransitionScene::getProgress() const
{
    if (duration_ <= 0) return started_ ? 1.f : 0.f;
    return float(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::start(Scene* outgoing)
{
    assert(!started_ && "a transition runs once");
    assert(outgoing != in_.get() && "a scene cannot replace itself");
    started_ = true;
    out_ = outgoing;
    if (out_) out_->onExitTransitionDidStart();
    onEnter();
    in_->onEnter();
}

void TransitionScene::advance(float dt)
{
    // The finishing test allows for the rounding of a sum of float steps: 30 steps of
    // 1/60 s end a 0.5 s transition.
    elapsed_ += dt;
    if (elapsed_ + 1e-6 >= duration_) elapsed_ = std::max(elapsed_, double(duration_));
}

void TransitionScene::finish()
{
    RefPtr<TransitionScene> keep(this);
    RefPtr<Scene> in = std::move(in_);
    RefPtr<Scene> out = std::move(out_);
    onExitTransitionDidStart();
    onExit();
    cleanup();
    if (out) {
        out->onExit();
        out->cleanup();
    }
    if (in) in->onEnterTransitionDidFinish();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    Scene* shown = getProgress() < 0.5f ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

} // namespace engine
