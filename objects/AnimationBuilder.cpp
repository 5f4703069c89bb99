/*
 * Turns a base name or a table number into an animation by adding numbered frames one after
 * another; the table version supplies the name and frame count and passes them to the general one.
 */
#include "objects/AnimationBuilder.h"

#include <cstdio>

using engine::Animation;
using engine::RefPtr;

RefPtr<Animation> AnimationBuilder::createAnimation(const std::string& baseName, int frameCount,
                                                    float delayPerFrame)
{
    RefPtr<Animation> animation = Animation::create();
    animation->setDelayPerUnit(delayPerFrame);
    animation->setLoops(1);
    char number[16];
    for (int i = 0; i < frameCount; ++i) {
        // Zero-padded to four digits and counted from 0, so frame 7 ends in "-0007".
        std::snprintf(number, sizeof number, "-%04d", i);
        animation->addSpriteFrameWithName(baseName + number);
    }
    return animation;
}

RefPtr<Animation> AnimationBuilder::createAnimation(Animations animation)
{
    switch (animation) {
    case SMOKE_PUFF_RING:
        // 40 frames of 0.03 s play for 1.2 s.
        return createAnimation("toon-smoke-puff-ring", 40, FRAME_DELAY);
    case HIT_GROUND:
        return createAnimation("hit-ground-alpha", 48, FRAME_DELAY);
    case MOTHERSHIP_PORTAL:
        return createAnimation("mothership-portal", 32, FRAME_DELAY);
    case FOREST_FIRE:
        return createAnimation("forest-fire", 32, FRAME_DELAY);
    }
    RefPtr<Animation> empty = Animation::create();
    empty->setDelayPerUnit(FRAME_DELAY);
    return empty;
}
