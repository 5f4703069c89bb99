/*
 * Builds the frame lists that Animate plays. Frames enter only through addSpriteFrame, whether
 * they come from a vector or from the cache by name, so the list never holds a null and its size
 * can serve in the duration.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

RefPtr<Animation> Animation::create()
{
    return makeRef<Animation>();
}

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delayPerFrame, unsigned loops)
{
    RefPtr<Animation> animation = create();
    for (const auto& frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerFrame);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // A null frame is dropped without a message: {a, null, b} gives two frames and a run of 2 ×
    // delay × loops.
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        diagnostic("animation frame '%s' is not loaded", frameName.c_str());
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

} // namespace engine
