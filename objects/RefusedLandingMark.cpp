#include "objects/RefusedLandingMark.h"

#include "engine/actions/Actions.h"

using engine::RefPtr;
using engine::Vec2;

RefPtr<RefusedLandingMark> RefusedLandingMark::createMark(Vec2 position)
{
    RefPtr<RefusedLandingMark> mark = createWith<RefusedLandingMark>();
    if (!mark) return nullptr;
    mark->setName(NAME);
    mark->setPosition(position);
    // A dark rim under the red keeps the mark readable on light ground as on dark sea.
    const engine::Color4F rim{0, 0, 0, 0.55f};
    const float arm = RADIUS * 0.55f;
    mark->setLineWidth(6);
    mark->drawCircle({}, RADIUS, 0, 32, false, rim);
    mark->drawSegment({-arm, -arm}, {arm, arm}, 4.5f, rim);
    mark->drawSegment({-arm, arm}, {arm, -arm}, 4.5f, rim);
    mark->setLineWidth(3.5f);
    mark->drawCircle({}, RADIUS, 0, 32, false, COLOR);
    mark->drawSegment({-arm, -arm}, {arm, arm}, 3, COLOR);
    mark->drawSegment({-arm, arm}, {arm, -arm}, 3, COLOR);
    RefusedLandingMark* self = mark.get();
    mark->runAction(engine::Sequence::create(
        {engine::DelayTime::create(HOLD_SECONDS), engine::FadeOut::create(FADE_SECONDS),
         engine::CallFunc::create([self] { self->removeFromParent(); })}));
    return mark;
}
