/*
 * Builds an outlined text label from a data record and animates it by the share of its duration
 * that has passed. setUp() must succeed before update() runs, because update() uses the label
 * unchecked.
 */
#include "objects/LabelIndicator.h"

using engine::RefPtr;

RefPtr<LabelIndicator> LabelIndicator::createLabelIndicator(const LabelIndicatorData& data)
{
    RefPtr<LabelIndicator> indicator(new LabelIndicator());
    if (!indicator->init() || !indicator->setUp(data)) return nullptr;
    return indicator;
}

bool LabelIndicator::setUp(const LabelIndicatorData& data)
{
    text = data.text;
    colour = data.colour;
    duration = data.duration;
    startScale = data.startScale;
    endScale = data.endScale;
    elapsed = 0;

    RefPtr<engine::Label> made = engine::Label::createWithTTF(text, FONT, FONT_SIZE);
    if (!made) return false;
    made->setTextColor(engine::Color4B(colour));
    made->enableOutline(engine::Color4B::BLACK, OUTLINE_WIDTH);
    addChild(made);
    label = made.get();
    play();
    return true;
}

void LabelIndicator::update(float dt)
{
    elapsed += dt;
    float f = elapsed / duration;
    if (f > 1) {
        stop();
        return;
    }
    // The return above keeps f at 1 or less, so the cast stays in range; f = 0.25 gives opacity
    // 191 and, by default, scale 1.25.
    label->setOpacity(uint8_t((1 - f) * 255));
    setScale(startScale + (endScale - startScale) * f);
}
